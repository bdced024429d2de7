// The window's edit boxes hold one line of any length: a line break never
// enters them, however the text arrives (typed, pasted, dropped, or set by
// the program), and no length limit cuts a text short. Entering a box
// selects its whole text, by the keyboard at once and by the mouse through
// the box's mouse-down handler.
#pragma once

#include <QString>
#include <functional>

class QLineEdit;

// Lifts Qt's default limit of 32767 characters and keeps line breaks out of
// the box: text that is pasted or dropped keeps its first line (the text
// around it stays), and a text set by the program keeps its first line too.
// CR and LF end a line, and so does NUL, as in the settings file: a box
// never holds a text that the file would read back cut short.
void MakeSingleLine(QLineEdit* edit);

// Replaces the box's text as a command's result does, showing the start of
// the new text rather than its end, where Qt leaves the cursor.
void SetTextShowingStart(QLineEdit* edit, const QString& text);

// Runs `mouseDown` at every press of the left, right or middle button on
// the box. A left or right press first does what it does in any box
// (cursor, focus, word selection); a middle press does nothing else: the
// box must not paste the X primary selection, which it would do at the
// middle button's release. Entering the box by the keyboard, or at the
// window's first activation, selects its whole text.
void OnEditMouseDown(QLineEdit* edit, std::function<void()> mouseDown);
