#include "KeyboardNavigation.h"

#include <cstddef>

#include "Controls.h"
#include "form.h"

namespace quovara::win32 {

namespace {

using form::ControlKind;

bool Held(int key) { return (GetKeyState(key) & 0x8000) != 0; }

// Tab lands on a radio button only when it is the selected one, so the unit
// group is one stop; the arrow keys visit every control of the order.
bool TakesFocus(HWND handle, const form::Control& control, bool tabStopsOnly) {
    if (!IsWindowVisible(handle) || !IsWindowEnabled(handle)) return false;
    return !tabStopsOnly || control.kind != ControlKind::Radio ||
           SendMessageW(handle, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

}  // namespace

KeyboardNavigation::KeyboardNavigation(HWND window, const Controls& controls, Form& form,
                                       FormView& view)
    : window_(window), controls_(controls), form_(form), view_(view) {}

bool KeyboardNavigation::handle(const MSG& message) {
    if (message.message != WM_KEYDOWN) return false;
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
            if (focused == nullptr || focused->kind == ControlKind::Edit) return false;
            moveFocus(message.wParam == VK_RIGHT || message.wParam == VK_DOWN, false);
            return true;
        case VK_RETURN: {
            // The keypad's Enter carries the extended-key flag.
            const bool keypad = (message.lParam & (1 << 24)) != 0;
            const bool modifierHeld = Held(VK_CONTROL) || Held(VK_SHIFT) || Held(VK_MENU);
            if (focused != nullptr && focused->button &&
                EnterPressesButton(keypad ? Key::KeypadEnter : Key::Return, modifierHeld)) {
                form_.buttonPressed(*focused->button);
            }
            return true;
        }
        case VK_ESCAPE:
            return true;
        default:
            return false;
    }
}

void KeyboardNavigation::moveFocus(bool forward, bool tabStopsOnly) {
    const auto order = form::TabOrder();
    const int count = static_cast<int>(order.size());
    const form::Control* focused = controls_.rowOf(GetFocus());
    // Without a focused control, the walk starts before the first (or
    // after the last) control of the order.
    int at = forward ? -1 : count;
    for (int i = 0; i < count; ++i) {
        if (order[static_cast<std::size_t>(i)] == focused) at = i;
    }
    const int direction = forward ? 1 : -1;
    for (int step = 1; step <= count; ++step) {
        const auto next =
            static_cast<std::size_t>(((at + direction * step) % count + count) % count);
        HWND handle = controls_.of(*order[next]);
        if (!TakesFocus(handle, *order[next], tabStopsOnly)) continue;
        SetFocus(handle);
        if (order[next]->unit && SendMessageW(handle, BM_GETCHECK, 0, 0) != BST_CHECKED) {
            view_.showUnit(*order[next]->unit);
            form_.unitSelected(*order[next]->unit);
        }
        return;
    }
}

}  // namespace quovara::win32
