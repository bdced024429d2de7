// The window's controls, made from the form's layout table: one native
// control per row, stacked so that a later row lies above an earlier one,
// each found by its row, its part of the field set or its command.
#pragma once

#include <windows.h>

#include <array>

#include "layout.h"

namespace quovara::win32 {

class WindowFont;

// A control's id (GetDlgCtrlID): its row's place in the layout table, from 1,
// so that a tool outside the program finds each control by its row.
int ControlId(const form::Control& control);
const form::Control* ControlOfId(int id);

class Controls {
public:
    // Creates every control of the layout on `window` in `font`.
    Controls(HWND window, const WindowFont& font);

    // Places every control by the layout scaled to `font`, and gives it the
    // font; `chkAddWidth` is ChkAdd's width in layout pixels.
    void Place(const WindowFont& font, int chkAddWidth);

    HWND of(const form::Control& control) const;
    HWND edit(Field field) const { return of(form::ControlFor(field)); }
    HWND check(Option option) const { return of(form::ControlFor(option)); }
    HWND radio(ByteType unit) const { return of(form::ControlFor(unit)); }
    // The layout's row of a control of the window; none for any other window.
    const form::Control* rowOf(HWND control) const;

private:
    std::array<HWND, form::kControls.size()> handles_{};
};

}  // namespace quovara::win32
