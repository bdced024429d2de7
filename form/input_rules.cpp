/*
 * Stateless decisions on keys, buttons and focus, followed by the cutting of a text to one line.
 * FirstLineLength lists the line-end characters itself instead of calling EndsLine, so the two
 * sets must be changed together.
 */
#include "input_rules.h"

#include <algorithm>
#include <cstring>

namespace quovara {

bool RaisesMouseDown(MouseButton button) {
    return button == MouseButton::Left || button == MouseButton::Right ||
           button == MouseButton::Middle;
}

bool SelectsAllOnFocus(FocusWay way) { return way == FocusWay::Other; }

bool EnterPressesButton(Key key, bool modifierHeld) {
    return (key == Key::Return || key == Key::KeypadEnter) && !modifierHeld;
}

FocusStep ArrowKeyStep(Key key) {
    switch (key) {
        case Key::Left:
        case Key::Up:
            return FocusStep::Backward;
        case Key::Right:
        case Key::Down:
            return FocusStep::Forward;
        default:
            return FocusStep::None;
    }
}

bool EndsLine(char c) { return c == '\r' || c == '\n' || c == '\0'; }

namespace {

std::size_t FirstLineEnd(const std::string& text, std::size_t from = 0) {
    const auto end =
        std::find_if(text.begin() + static_cast<std::ptrdiff_t>(from), text.end(), EndsLine);
    return static_cast<std::size_t>(end - text.begin());
}

}  // namespace

std::size_t FirstLineLength(const std::string& text) {
    std::size_t end = text.size();
    // Each search covers only the bytes before the earliest end found so far, so the last hit is
    // the first line end: in "ab\ncd\r", CR gives 5, then LF gives 2.
    for (const char lineEnd : {'\r', '\n', '\0'}) {
        if (const void* found = std::memchr(text.data(), lineEnd, end)) {
            end = static_cast<std::size_t>(static_cast<const char*>(found) - text.data());
        }
    }
    return end;
}

std::string FirstLine(const std::string& text) { return text.substr(0, FirstLineLength(text)); }

void KeepFirstLineOfChange(std::string& text, std::size_t& cursor) {
    const std::size_t lineEnd = FirstLineEnd(text);
    if (lineEnd == text.size()) return;
    // "abX\nYcd" with the cursor at 5 becomes "abXcd" with the cursor at 3.
    if (cursor > lineEnd) {
        text.erase(lineEnd, cursor - lineEnd);
        cursor = lineEnd;
    }
    // With nothing erased, this finds the same line end again and cuts there.
    text.resize(FirstLineEnd(text, lineEnd));
    cursor = std::min(cursor, text.size());
}

}  // namespace quovara
