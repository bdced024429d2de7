// The window's edit boxes hold one line: a line break never enters them,
// however the text arrives (typed, pasted, dropped, or set by the program),
// and no length limit of Qt's cuts a text short. How a press and the focus
// reach the form, which decides what they select.
#pragma once

#include <QString>
#include <functional>

#include "input_rules.h"

class QLineEdit;

// Lifts Qt's default limit of 32767 characters and keeps line breaks out of
// the box by the form's rule (KeepFirstLineOfChange): text that is pasted or
// dropped keeps its first line, the text around it staying.
void MakeSingleLine(QLineEdit* edit);

// Replaces the box's text as a command's result does, showing the start of
// the new text rather than its end, where Qt leaves the cursor.
void SetTextShowingStart(QLineEdit* edit, const QString& text);

// Runs `mouseDown` at every press of the left, right or middle button on
// the box. A left or right press first does what it does in any box
// (cursor, focus, word selection); a middle press does nothing else: the
// box must not paste the X primary selection, which it would do at the
// middle button's release.
void OnEditMouseDown(QLineEdit* edit, std::function<void()> mouseDown);

// Runs `focused` whenever the box takes the focus, with the way it came.
void OnEditFocusIn(QLineEdit* edit, std::function<void(quovara::FocusWay)> focused);
