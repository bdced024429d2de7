#include "xpm_picture.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <map>
#include <optional>
#include <string_view>
#include <utility>

namespace quovara::form {

namespace {

constexpr std::uint32_t kOpaque = 0xFF000000u;
constexpr std::uint32_t kTransparent = 0u;

// The values line: width, height, colours and characters per pixel, then
// perhaps the hot spot's x and y, which a picture on a button has no use for.
struct Values {
    int width = 0;
    int height = 0;
    int colours = 0;
    int charsPerPixel = 0;
};

std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (true) {
        at = text.find_first_not_of(" \t", at);
        if (at == std::string_view::npos) return words;
        const std::size_t end = std::min(text.find_first_of(" \t", at), text.size());
        words.push_back(text.substr(at, end - at));
        at = end;
    }
}

int Number(std::string_view word, int lowest) {
    int value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc() || end != word.data() + word.size() || value < lowest) {
        throw XpmFormatError("XPM: \"" + std::string(word) + "\" is no number from " +
                             std::to_string(lowest) + " up");
    }
    return value;
}

Values ReadValues(std::string_view line) {
    const std::vector<std::string_view> words = Words(line);
    if (words.size() != 4 && words.size() != 6) {
        throw XpmFormatError("XPM: the values line \"" + std::string(line) +
                             "\" does not hold width, height, colours and characters per pixel");
    }
    // The hot spot is checked, not kept.
    for (std::size_t hotSpot = 4; hotSpot < words.size(); ++hotSpot) Number(words[hotSpot], 0);
    return {Number(words[0], 1), Number(words[1], 1), Number(words[2], 1), Number(words[3], 1)};
}

bool IsNone(std::string_view value) {
    return std::ranges::equal(value, std::string_view("none"), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == b;
    });
}

// "#RRGGBB" opaque, or "None" transparent.
std::uint32_t ReadColour(std::string_view value) {
    if (IsNone(value)) return kTransparent;
    std::uint32_t rgb = 0;
    const char* digits = value.data() + 1;
    const char* end = value.data() + value.size();
    // from_chars takes no sign and no "0x" for an unsigned number.
    if (value.size() != 7 || value[0] != '#' || std::from_chars(digits, end, rgb, 16).ptr != end) {
        throw XpmFormatError("XPM: the colour \"" + std::string(value) +
                             "\" is neither #RRGGBB nor None");
    }
    return kOpaque | rgb;
}

// A colour line: the pixel's characters, then pairs of a key ("c" for colour
// screens, "m", "g", "g4", "s") and its value; the "c" value counts.
std::uint32_t ReadColourLine(std::string_view line, int charsPerPixel) {
    const std::vector<std::string_view> words = Words(line.substr(charsPerPixel));
    if (words.size() % 2 != 0) {
        throw XpmFormatError("XPM: the colour line \"" + std::string(line) +
                             "\" has a key without a value");
    }
    for (std::size_t i = 0; i < words.size(); i += 2) {
        if (words[i] == "c") return ReadColour(words[i + 1]);
    }
    throw XpmFormatError("XPM: the colour line \"" + std::string(line) + "\" has no \"c\" colour");
}

// The colours by their pixels' characters. A picture of one character per
// pixel, as the program's own are, is looked up by that byte in a table of
// all 256: a few instructions a pixel, where a map of keys takes a hundred.
class ColourTable {
public:
    explicit ColourTable(std::size_t charsPerPixel) : charsPerPixel_(charsPerPixel) {}

    void add(std::string_view key, std::uint32_t colour) {
        const bool isNew = charsPerPixel_ == 1
                               ? !std::exchange(byByte_[ByteOf(key)], colour).has_value()
                               : byKey_.emplace(key, colour).second;
        if (!isNew) {
            throw XpmFormatError("XPM: the pixel \"" + std::string(key) + "\" has two colours");
        }
    }

    std::uint32_t colourOf(std::string_view key) const {
        if (charsPerPixel_ == 1) {
            if (const std::optional<std::uint32_t>& colour = byByte_[ByteOf(key)]) return *colour;
        } else if (const auto colour = byKey_.find(key); colour != byKey_.end()) {
            return colour->second;
        }
        throw XpmFormatError("XPM: the pixel \"" + std::string(key) + "\" has no colour");
    }

private:
    static unsigned char ByteOf(std::string_view key) { return static_cast<unsigned char>(key[0]); }

    std::size_t charsPerPixel_;
    std::array<std::optional<std::uint32_t>, 256> byByte_{};
    std::map<std::string_view, std::uint32_t> byKey_;
};

ColourTable ReadColours(std::span<const char* const> lines, int charsPerPixel) {
    ColourTable colours(static_cast<std::size_t>(charsPerPixel));
    for (const char* text : lines) {
        const std::string_view line(text);
        if (line.size() <= static_cast<std::size_t>(charsPerPixel)) {
            throw XpmFormatError("XPM: the colour line \"" + std::string(line) + "\" is too short");
        }
        colours.add(line.substr(0, charsPerPixel), ReadColourLine(line, charsPerPixel));
    }
    return colours;
}

// Every row is checked before any pixel is kept, so that the pixels'
// storage is taken once, and never for a picture whose values lie.
void CheckRowLengths(std::span<const char* const> rows, const Values& values) {
    const std::size_t length =
        static_cast<std::size_t>(values.width) * static_cast<std::size_t>(values.charsPerPixel);
    for (const std::string_view row : rows) {
        if (row.size() != length) {
            throw XpmFormatError("XPM: the row \"" + std::string(row) + "\" is not " +
                                 std::to_string(values.width) + " pixels long");
        }
    }
}

void AppendRow(std::string_view row, std::size_t charsPerPixel, const ColourTable& colours,
               std::vector<std::uint32_t>& pixels) {
    for (std::size_t at = 0; at < row.size(); at += charsPerPixel) {
        pixels.push_back(colours.colourOf(row.substr(at, charsPerPixel)));
    }
}

}  // namespace

XpmPicture PictureFromXpm(std::span<const char* const> lines) {
    if (lines.empty()) throw XpmFormatError("XPM: no values line");
    const Values values = ReadValues(lines[0]);
    const auto colourLines = static_cast<std::size_t>(values.colours);
    const auto rows = static_cast<std::size_t>(values.height);
    if (lines.size() != 1 + colourLines + rows) {
        throw XpmFormatError("XPM: " + std::to_string(lines.size()) + " lines where " +
                             std::to_string(values.colours) + " colours and " +
                             std::to_string(values.height) + " rows take " +
                             std::to_string(1 + colourLines + rows));
    }
    const ColourTable colours = ReadColours(lines.subspan(1, colourLines), values.charsPerPixel);
    const std::span<const char* const> pixelRows = lines.subspan(1 + colourLines);
    CheckRowLengths(pixelRows, values);
    XpmPicture picture{values.width, values.height, {}};
    picture.pixels.reserve(static_cast<std::size_t>(values.width) * rows);
    for (const std::string_view row : pixelRows) {
        AppendRow(row, static_cast<std::size_t>(values.charsPerPixel), colours, picture.pixels);
    }
    return picture;
}

}  // namespace quovara::form
