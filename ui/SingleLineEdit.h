// The window's edit boxes hold one line of any length: a line break never
// enters them, however the text arrives (typed, pasted, dropped, or set by
// the program), and no length limit cuts a text short.
#pragma once

#include <QString>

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
