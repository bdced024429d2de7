/*
 * Subclasses edit and radio controls so that a ControlEvents receiver hears of mouse presses,
 * coming text changes and the space bar. A press is reported after the control has handled it, a
 * text change before. One flag, shared by all hooked controls, marks a left press in progress for
 * InMousePress.
 */
#include "ControlHooks.h"

#include <commctrl.h>

namespace quovara::win32 {

namespace {

constexpr UINT_PTR kEditHook = 1;
constexpr UINT_PTR kRadioHook = 2;

// True only while a control's own procedure handles a left press, including messages sent from
// within it; already false when controlPressed runs.
bool pressing = false;

// The mouse button of a press message; Other for every other message.
MouseButton PressedButton(UINT message) {
    switch (message) {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            return MouseButton::Left;
        case WM_RBUTTONDOWN:
        case WM_RBUTTONDBLCLK:
            return MouseButton::Right;
        case WM_MBUTTONDOWN:
        case WM_MBUTTONDBLCLK:
            return MouseButton::Middle;
        default:
            return MouseButton::Other;
    }
}

// The side buttons count as presses too, though PressedButton reports them as Other.
bool IsPress(UINT message) {
    return message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK || message == WM_RBUTTONDOWN ||
           message == WM_RBUTTONDBLCLK || message == WM_MBUTTONDOWN ||
           message == WM_MBUTTONDBLCLK || message == WM_XBUTTONDOWN || message == WM_XBUTTONDBLCLK;
}

// Errs towards yes: Delete arrives as WM_KEYDOWN without a WM_CHAR, so arrow keys are announced as
// well.
bool MayChangeText(UINT message) {
    return message == WM_CHAR || message == WM_KEYDOWN || message == WM_PASTE ||
           message == WM_CUT || message == WM_CLEAR || message == WM_UNDO || message == EM_UNDO ||
           message == WM_IME_CHAR;
}

// The control handles the press first; then the window hears of it.
LRESULT AfterPress(HWND control, UINT message, WPARAM wParam, LPARAM lParam,
                   ControlEvents& events) {
    pressing = PressedButton(message) == MouseButton::Left;
    const LRESULT result = DefSubclassProc(control, message, wParam, lParam);
    pressing = false;
    events.controlPressed(control, PressedButton(message));
    return result;
}

LRESULT CALLBACK EditHook(HWND control, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                          DWORD_PTR data) {
    auto& events = *reinterpret_cast<ControlEvents*>(data);
    if (IsPress(message)) return AfterPress(control, message, wParam, lParam, events);
    if (MayChangeText(message)) events.editAboutToChange(control);
    return DefSubclassProc(control, message, wParam, lParam);
}

// The space bar selects the unit through the window, never by the button's
// own click, which is left to the mouse.
LRESULT CALLBACK RadioHook(HWND control, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                           DWORD_PTR data) {
    auto& events = *reinterpret_cast<ControlEvents*>(data);
    if (IsPress(message)) return AfterPress(control, message, wParam, lParam, events);
    if ((message == WM_KEYDOWN || message == WM_KEYUP) && wParam == VK_SPACE) {
        if (message == WM_KEYDOWN) events.radioSpace(control);
        // The release is swallowed too, because a button clicks itself when the space bar comes
        // up.
        return 0;
    }
    return DefSubclassProc(control, message, wParam, lParam);
}

}  // namespace

// Only the address of `events` is stored, so it must outlive the hooked control.
void HookEdit(HWND control, ControlEvents& events) {
    SetWindowSubclass(control, EditHook, kEditHook, reinterpret_cast<DWORD_PTR>(&events));
}

void HookRadio(HWND control, ControlEvents& events) {
    SetWindowSubclass(control, RadioHook, kRadioHook, reinterpret_cast<DWORD_PTR>(&events));
}

bool InMousePress() { return pressing; }

}  // namespace quovara::win32
