// A group of radio buttons whose choice runs through a handler: a mouse
// press runs the button's handler and nothing else, and only the selected
// button is a tab stop.
#pragma once

#include <QList>
#include <functional>

class QRadioButton;

// Runs `mouseDown` at every press of the left, right or middle button on
// `radio`, after Qt has given the button the focus. The press goes no
// further, so the button neither checks itself nor clicks at the release:
// the handler selects a button when it decides to.
void OnRadioMouseDown(QRadioButton* radio, std::function<void()> mouseDown);

// Of the buttons of `group` only the selected one is a tab stop, however it
// was chosen; the others still take the focus from a mouse press.
void KeepTabStopOnSelected(const QList<QRadioButton*>& group);
