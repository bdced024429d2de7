#include "shown_text.h"

namespace quovara {

namespace {

// A byte that begins a character of UTF-8 (not a continuation byte). Bytes
// that are no valid UTF-8 count as characters of their own.
bool BeginsCharacter(char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }

}  // namespace

std::size_t ShownLength(const std::string& text) {
    // Fewer bytes than the limit are fewer characters: the common case ends here.
    if (text.size() <= kShownTextLimit) return text.size();
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (BeginsCharacter(text[i]) && ++characters > kShownTextLimit) return i;
    }
    return text.size();
}

std::string ShownText(const std::string& text) { return text.substr(0, ShownLength(text)); }

bool IsCut(const std::string& text) { return ShownLength(text) < text.size(); }

void ApplyBoxEdit(std::string& whole, const std::string& shown, bool replacedSelectedWhole) {
    const std::size_t shownLength = ShownLength(whole);
    if (shownLength == whole.size() || replacedSelectedWhole) {
        whole = shown;
        return;
    }
    whole.replace(0, shownLength, shown);
}

}  // namespace quovara
