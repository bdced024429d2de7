// What the native controls tell the window beyond their notifications: a
// press of any mouse button (after the control's own handling of it), the
// state of an edit box just before a change of its text, and the space bar
// on a radio button. Installed as a subclass of each control.
#pragma once

#include <windows.h>

#include "input_rules.h"

namespace quovara::win32 {

class ControlEvents {
public:
    virtual ~ControlEvents() = default;
    // A mouse button went down on `control`, which has handled the press.
    virtual void controlPressed(HWND control, MouseButton button) = 0;
    // The edit box `control` is about to handle a message that may change
    // its text.
    virtual void editAboutToChange(HWND control) = 0;
    // The space bar on the radio button `control`.
    virtual void radioSpace(HWND control) = 0;
};

// Sends the events of the edit box or radio button `control` to `events`.
void HookEdit(HWND control, ControlEvents& events);
void HookRadio(HWND control, ControlEvents& events);

// Whether a mouse press (of the left button) is being handled at this moment:
// the focus that it moves counts as the mouse's.
bool InMousePress();

}  // namespace quovara::win32
