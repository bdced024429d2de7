// What a screen reader learns about the window: each box named after the
// quantity it holds and each "Find" button after what it finds, the check
// box's name without the blanks that make room for the percentage box, the
// two ':' between the time boxes left out, and the window presented as a
// frame whose controls are read in tab order. No visible caption changes.
#pragma once

class QWidget;

// Describes the window's controls, made from the form's layout, as the
// layout names them.
void MakeAccessible(QWidget* window);
