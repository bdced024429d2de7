// The window's keys, taken from the message loop before the controls see
// them: Tab and Shift+Tab walk the layout's tab order, the arrow keys move
// from a button, check box or radio button to the next or previous control
// of that order (selecting a radio button that they land on), Return or
// Enter presses the focused button, and Escape and Return elsewhere run
// nothing. The native dialog manager would walk the stacking order instead,
// which differs from the tab order where EditAdd lies above ChkAdd.
#pragma once

#include <windows.h>

namespace quovara {
class Form;
class FormView;
}  // namespace quovara

namespace quovara::win32 {

class Controls;

class KeyboardNavigation {
public:
    KeyboardNavigation(HWND window, const Controls& controls, Form& form, FormView& view);

    // Handles the message when it is one of the window's keys; returns
    // whether it did, so that the loop passes it on no further.
    bool handle(const MSG& message);

private:
    void moveFocus(bool forward, bool tabStopsOnly);

    HWND window_;
    const Controls& controls_;
    Form& form_;
    FormView& view_;
};

}  // namespace quovara::win32
