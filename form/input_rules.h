// Which user input a window turns into which of the form's events, and what
// a one-line box lets in. Each window maps its toolkit's events onto these
// plain values and asks here, so that every window answers the same input in
// the same way.
#pragma once

#include <cstddef>
#include <string>

namespace quovara {

enum class MouseButton { Left, Right, Middle, Other };

// A press (or the second press of a double click) of the left, right or
// middle button raises a control's mouse-down event; any other button does not.
bool RaisesMouseDown(MouseButton button);

// How the keyboard focus came to an edit box.
enum class FocusWay {
    Mouse,  // a press in the box
    Popup,  // back from a popup (a context menu) that the box opened
    Other,  // Tab, Shift+Tab, an arrow key, the window's first activation
};

// Entering a box selects its whole text: by the mouse through the box's
// mouse-down event, every other way at once. Focus that comes back from a
// popup keeps the selection the popup worked on.
bool SelectsAllOnFocus(FocusWay way);

enum class Key { Return, KeypadEnter, Left, Up, Right, Down, Other };

// Return or the keypad's Enter with no modifier held presses the focused
// button, as the space bar does; a combination such as Ctrl+Enter is left to
// whoever else may want it. `modifierHeld` leaves out the keypad's own flag.
bool EnterPressesButton(Key key, bool modifierHeld);

// Where an arrow key moves the focus along the tab order (from a control
// that lets it, form::ArrowKeyMovesFocusFrom): Left and Up back, Right and
// Down on; any other key nowhere.
enum class FocusStep { None, Backward, Forward };
FocusStep ArrowKeyStep(Key key);

// CR, LF and NUL end a line of a box, as they end a line of the settings
// file: a box never holds a text that the file would read back cut short.
bool EndsLine(char c);

// The length of the first line of `text`: the bytes before its first line
// end. Fast on texts of hundreds of megabytes.
std::size_t FirstLineLength(const std::string& text);
// The first line of `text`.
std::string FirstLine(const std::string& text);

// A box's text just after a change (typed, pasted, dropped), with the cursor
// just behind what was inserted. The box held one line before the change, so
// a line end now lies in the inserted text: the part from there up to the
// cursor is dropped and the text after the cursor (which was there before)
// stays; a later line end cuts the text there. A text set whole has the
// cursor at its end and so keeps its first line. Positions are bytes of
// UTF-8; the cuts fall on ASCII bytes, so the text stays valid UTF-8.
void KeepFirstLineOfChange(std::string& text, std::size_t& cursor);

}  // namespace quovara
