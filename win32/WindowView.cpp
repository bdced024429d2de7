// What the form shows through the window (FormView): texts, selections, the
// unit, the options, the percentage box, stay-on-top, the error box, the
// beep, closing and the window's place.
#include "MainWindow.h"
#include "Utf16.h"

namespace quovara::win32 {

namespace {

constexpr UINT kKeepPlace = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;

bool IsTopMost(HWND window) {
    return (GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
}

}  // namespace

// The text is shown from its start, also in a box too narrow for all of it.
void MainWindow::showText(Field field, const std::string& shown) {
    HWND edit = controls_->edit(field);
    SetWindowTextW(edit, Widened(shown).c_str());
    SendMessageW(edit, EM_SETSEL, 0, 0);
    SendMessageW(edit, EM_SCROLLCARET, 0, 0);
}

void MainWindow::selectAll(Field field) { SendMessageW(controls_->edit(field), EM_SETSEL, 0, -1); }

void MainWindow::showUnit(ByteType unit) {
    for (ByteType each : {Megabyte, Kilobyte, Byte}) {
        SendMessageW(controls_->radio(each), BM_SETCHECK,
                     each == unit ? BST_CHECKED : BST_UNCHECKED, 0);
    }
}

void MainWindow::showOption(Option option, bool on) {
    SendMessageW(controls_->check(option), BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
}

// ChkAdd's width is a number of layout pixels, scaled with the rest.
void MainWindow::showAddBox(const AddBoxLook& look) {
    ShowWindow(controls_->edit(Field::EditAdd), look.editAddShown ? SW_SHOWNA : SW_HIDE);
    chkAddWidth_ = look.chkAddWidth;
    HWND chkAdd = controls_->check(Option::ChkAdd);
    const form::Rect& layout = form::ControlFor(Option::ChkAdd).geometry;
    SetWindowPos(chkAdd, nullptr, 0, 0, font_->scaled(chkAddWidth_), font_->scaled(layout.height),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    SetWindowTextW(chkAdd, Widened(look.chkAddCaption).c_str());
}

// Top-most windows stay in their band whether shown or not, so the window
// is placed there (or taken out) at once, at the same place.
void MainWindow::stayOnTop(bool on) {
    SetWindowPos(window_, on ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0, kKeepPlace);
}

// The box is modal to the window while it is showing (to the program before
// that), comes above a window that stays on top by taking it out of the
// top-most band meanwhile, and cancels a press that holds the mouse.
void MainWindow::showError(const std::string& caption, const std::string& message) {
    if (HWND captured = GetCapture(); captured != nullptr)
        SendMessageW(captured, WM_CANCELMODE, 0, 0);
    const bool showing = window_ != nullptr && IsWindowVisible(window_);
    const bool topMost = showing && IsTopMost(window_);
    if (topMost) SetWindowPos(window_, HWND_NOTOPMOST, 0, 0, 0, 0, kKeepPlace);
    MessageBoxW(showing ? window_ : nullptr, Widened(message).c_str(), Widened(caption).c_str(),
                MB_OK | MB_ICONSTOP | (showing ? MB_APPLMODAL : MB_TASKMODAL));
    if (topMost) SetWindowPos(window_, HWND_TOPMOST, 0, 0, 0, 0, kKeepPlace);
}

void MainWindow::beep() { MessageBeep(0); }

// Asks as the title bar's close box does, once the running handler is over.
void MainWindow::closeWindow() { PostMessageW(window_, WM_CLOSE, 0, 0); }

// The outer frame's corner; a minimised window keeps its normal place.
std::optional<ScreenPoint> MainWindow::framePosition() const {
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    if (IsIconic(window_) && GetWindowPlacement(window_, &placement)) {
        return ScreenPoint{placement.rcNormalPosition.left, placement.rcNormalPosition.top};
    }
    RECT frame{};
    GetWindowRect(window_, &frame);
    return ScreenPoint{frame.left, frame.top};
}

void MainWindow::moveFrameTo(ScreenPoint corner) {
    SetWindowPos(window_, nullptr, corner.x, corner.y, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void MainWindow::centreAtFirstShow() { centreAtFirstShow_ = true; }

void MainWindow::CentreOnPrimaryScreen() {
    RECT frame{};
    GetWindowRect(window_, &frame);
    const ScreenPoint corner =
        CentredOnScreen({frame.right - frame.left, frame.bottom - frame.top},
                        {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)});
    moveFrameTo(corner);
}

}  // namespace quovara::win32
