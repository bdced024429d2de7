/*
 * Decides for each message of the loop whether it is a key the window handles itself; a true
 * result keeps it from being translated and dispatched. Tab and the arrow keys both end in
 * moveFocus, which asks the form for the next row and tests candidates by the live state of their
 * native controls. The focus is read afresh for each key, so nothing is remembered between calls.
 */
#include "KeyboardNavigation.h"

#include "Controls.h"
#include "form.h"

namespace quovara::win32 {

namespace {

// The high bit means down, the low one only toggled. The state is that of the key message being
// handled, not of the keyboard at this instant.
bool Held(int key) { return (GetKeyState(key) & 0x8000) != 0; }

Key FormKey(WPARAM virtualKey) {
    switch (virtualKey) {
        case VK_LEFT:
            return Key::Left;
        case VK_UP:
            return Key::Up;
        case VK_RIGHT:
            return Key::Right;
        case VK_DOWN:
            return Key::Down;
        default:
            return Key::Other;
    }
}

bool TakesFocus(HWND handle, const form::Control& control, bool tabStopsOnly) {
    return form::TakesFocus(control, IsWindowVisible(handle) && IsWindowEnabled(handle),
                            SendMessageW(handle, BM_GETCHECK, 0, 0) == BST_CHECKED, tabStopsOnly);
}

}  // namespace

KeyboardNavigation::KeyboardNavigation(HWND window, const Controls& controls, Form& form,
                                       FormView& view)
    : window_(window), controls_(controls), form_(form), view_(view) {}

bool KeyboardNavigation::handle(const MSG& message) {
    if (message.message != WM_KEYDOWN) return false;
    // The loop receives messages for the whole thread; keys meant for a window outside this one
    // pass on untouched.
    if (message.hwnd != window_ && !IsChild(window_, message.hwnd)) return false;
    const form::Control* focused = controls_.rowOf(GetFocus());
    switch (message.wParam) {
        case VK_TAB:
            if (Held(VK_CONTROL) || Held(VK_MENU)) return false;
            moveFocus(!Held(VK_SHIFT), true);
            return true;
        case VK_LEFT:
        case VK_RIGHT:
        case VK_UP:
        case VK_DOWN:
            // An edit box moves its cursor.
            if (focused == nullptr || !form::ArrowKeyMovesFocusFrom(*focused)) return false;
            moveFocus(ArrowKeyStep(FormKey(message.wParam)) == FocusStep::Forward, false);
            return true;
        case VK_RETURN: {
            // The keypad's Enter carries the extended-key flag.
            const bool keypad = (message.lParam & (1 << 24)) != 0;
            const bool modifierHeld = Held(VK_CONTROL) || Held(VK_SHIFT) || Held(VK_MENU);
            if (focused != nullptr && focused->button &&
                EnterPressesButton(keypad ? Key::KeypadEnter : Key::Return, modifierHeld)) {
                form_.buttonPressed(*focused->button);
            }
            // Swallowed even when no button was pressed, so the focused control gets neither the
            // key nor the character that translation would make of it.
            return true;
        }
        case VK_ESCAPE:
            return true;
        default:
            return false;
    }
}

void KeyboardNavigation::moveFocus(bool forward, bool tabStopsOnly) {
    const form::Control* next = form::NextInTabOrder(
        controls_.rowOf(GetFocus()), forward, [this, tabStopsOnly](const form::Control& control) {
            return TakesFocus(controls_.of(control), control, tabStopsOnly);
        });
    // With no control to go to, the focus stays where it is.
    if (next == nullptr) return;
    HWND handle = controls_.of(*next);
    SetFocus(handle);
    // A radio button that the arrow keys land on is selected, converting
    // nothing, as the space bar selects it.
    if (next->unit && SendMessageW(handle, BM_GETCHECK, 0, 0) != BST_CHECKED) {
        // A BS_RADIOBUTTON does not check itself, so the view is told as well as the form.
        view_.showUnit(*next->unit);
        form_.unitSelected(*next->unit);
    }
}

}  // namespace quovara::win32
