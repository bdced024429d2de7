#include "Controls.h"

#include <stdexcept>
#include <string>

#include "Utf16.h"
#include "WindowFont.h"

namespace quovara::win32 {

namespace {

using form::ControlKind;
using form::kControls;

struct NativeKind {
    const wchar_t* windowClass;
    DWORD style;
    DWORD extendedStyle;
};

// Every control clips its overlapping siblings, so that the upper one of
// EditAdd and ChkAdd is drawn whole. No caption has an accelerator, so '&'
// is no prefix. The radio buttons check themselves only as the form says:
// a press converts, other selections only select (the window's handlers).
NativeKind NativeKindOf(const form::Control& control) {
    constexpr DWORD kChild = WS_CHILD | WS_CLIPSIBLINGS;
    switch (control.kind) {
        case ControlKind::Edit:
            return {L"EDIT", kChild | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE};
        case ControlKind::Label:
            return {L"STATIC", kChild | SS_LEFT | SS_NOPREFIX, 0};
        case ControlKind::Radio:
            return {L"BUTTON", kChild | BS_RADIOBUTTON, 0};
        case ControlKind::Check:
            return {L"BUTTON", kChild | BS_AUTOCHECKBOX, 0};
        case ControlKind::BitmapButton:
            return {L"BUTTON", kChild | BS_PUSHBUTTON, 0};
    }
    throw std::logic_error("a control of the layout has no kind");
}

// Screen readers name an edit box by the label just before it in the
// stacking order: a hidden label with the box's accessible name ("Hours",
// "Disk space"), made right before the box and so lying just above it.
void NameForScreenReaders(const form::Control& edit, HWND window, HINSTANCE instance) {
    HWND label = CreateWindowExW(0, L"STATIC", Widened(form::AccessibleName(edit)).c_str(),
                                 WS_CHILD | SS_LEFT | SS_NOPREFIX, 0, 0, 0, 0, window, nullptr,
                                 instance, nullptr);
    if (label == nullptr) throw std::runtime_error("a control could not be created");
}

// A control's place in the window's pixels: its row's rectangle scaled to
// `font`, ChkAdd `chkAddWidth` layout pixels wide.
struct Placement {
    int left, top, width, height;
};

Placement PlacementOf(const form::Control& control, const WindowFont& font, int chkAddWidth) {
    const form::Rect& r = control.geometry;
    const int width = &control == &form::ControlFor(Option::ChkAdd) ? chkAddWidth : r.width;
    return {font.scaled(r.left), font.scaled(r.top), font.scaled(width), font.scaled(r.height)};
}

}  // namespace

int ControlId(const form::Control& control) {
    return static_cast<int>(&control - kControls.data()) + 1;
}

const form::Control* ControlOfId(int id) {
    if (id < 1 || id > static_cast<int>(kControls.size())) return nullptr;
    return &kControls[static_cast<std::size_t>(id - 1)];
}

// Each control is made in its place and given the font at once, before the
// window first shows: a second pass that moves every control would cost a
// round trip to the window system for each, on every start.
//
// The layout stacks a later row above an earlier one. A new child window
// goes below its siblings, so the controls are made from the table's end:
// each comes to lie where the layout puts it with no reordering, which
// would cost another round trip for each.
Controls::Controls(HWND window, const WindowFont& font) {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    const int chkAddWidth = form::ControlFor(Option::ChkAdd).geometry.width;
    for (std::size_t i = kControls.size(); i-- > 0;) {
        const form::Control& control = kControls[i];
        if (control.kind == ControlKind::Edit) NameForScreenReaders(control, window, instance);
        const NativeKind kind = NativeKindOf(control);
        const DWORD visible = control.hidden ? 0 : WS_VISIBLE;
        const Placement place = PlacementOf(control, font, chkAddWidth);
        HWND handle =
            CreateWindowExW(kind.extendedStyle, kind.windowClass, Widened(control.text).c_str(),
                            kind.style | visible, place.left, place.top, place.width, place.height,
                            window, reinterpret_cast<HMENU>(ControlId(control)), instance, nullptr);
        if (handle == nullptr) throw std::runtime_error("a control could not be created");
        SendMessageW(handle, WM_SETFONT, reinterpret_cast<WPARAM>(font.handle()), FALSE);
        if (control.checked) SendMessageW(handle, BM_SETCHECK, BST_CHECKED, 0);
        handles_[i] = handle;
    }
}

void Controls::Place(const WindowFont& font, int chkAddWidth) {
    for (std::size_t i = 0; i < kControls.size(); ++i) {
        const Placement place = PlacementOf(kControls[i], font, chkAddWidth);
        SetWindowPos(handles_[i], nullptr, place.left, place.top, place.width, place.height,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        SendMessageW(handles_[i], WM_SETFONT, reinterpret_cast<WPARAM>(font.handle()), TRUE);
    }
}

HWND Controls::of(const form::Control& control) const {
    return handles_[static_cast<std::size_t>(&control - kControls.data())];
}

const form::Control* Controls::rowOf(HWND control) const {
    for (std::size_t i = 0; i < kControls.size(); ++i) {
        if (handles_[i] == control) return &kControls[i];
    }
    return nullptr;
}

}  // namespace quovara::win32
