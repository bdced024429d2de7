// The program's one window on Windows: a native window over the form
// (form.h). It creates its controls from the layout table, forwards their
// events to the form, one call each, and shows what the form tells it
// (FormView, in WindowView.cpp). It holds no rule of the form.
#pragma once

// windows.h first: the other system headers build on it.
// clang-format off
#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>
// clang-format on

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ControlHooks.h"
#include "Controls.h"
#include "KeyboardNavigation.h"
#include "WindowFont.h"
#include "form.h"

namespace quovara::win32 {

class MainWindow final : public FormView, private ControlEvents {
public:
    // Creates the window with its controls, hidden, and runs the form's
    // start-up (the settings file, the remembered place).
    MainWindow();
    ~MainWindow() override;
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    // Shows the window as the launcher asked (`showCommand`), centred first
    // when the form asked for it, and runs the message loop until the
    // window has closed.
    void Run(int showCommand);

    // FormView.
    void showText(Field field, const std::string& shown) override;
    void selectAll(Field field) override;
    void showUnit(ByteType unit) override;
    void showOption(Option option, bool on) override;
    void showAddBox(const AddBoxLook& look) override;
    void stayOnTop(bool on) override;
    void showError(const std::string& caption, const std::string& message) override;
    void beep() override;
    void closeWindow() override;
    std::optional<ScreenPoint> framePosition() const override;
    void moveFrameTo(ScreenPoint corner) override;
    void centreAtFirstShow() override;

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    // Construction, in this order.
    void CreateNativeWindow();
    void FitToScreen();
    void ApplyPictures();
    void HookControls();

    // Events.
    void ControlCommand(HWND control, WORD code);
    void Activated(bool active);
    void Close();
    void FilesDropped(HDROP drop);
    void DpiChanged(const RECT& suggested);

    // ControlEvents.
    void controlPressed(HWND control, MouseButton button) override;
    void editAboutToChange(HWND control) override;
    void radioSpace(HWND control) override;

    void CentreOnPrimaryScreen();
    unsigned Dpi() const;

    HWND window_ = nullptr;
    std::unique_ptr<WindowFont> font_;
    std::unique_ptr<Controls> controls_;
    Form form_;
    std::unique_ptr<KeyboardNavigation> navigation_;
    // ChkAdd's width as the form last set it, in layout pixels.
    int chkAddWidth_;
    bool centreAtFirstShow_ = false;
    HWND focusWhenInactive_ = nullptr;
    // Whether each box had its whole text selected before its last change.
    std::array<bool, kAllFields.size()> wholeSelected_{};
    std::vector<HIMAGELIST> pictures_;
    HICON icon_ = nullptr;
};

}  // namespace quovara::win32
