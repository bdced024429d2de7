#include "MainWindow.h"

#include <cwchar>
#include <map>
#include <stdexcept>

#include "ButtonPictures.h"
#include "DroppedFiles.h"
#include "Utf16.h"
#include "number_text.h"

namespace quovara::win32 {

namespace {

using form::kWindow;

constexpr wchar_t kWindowClass[] = L"TForm1";
// A fixed border with the system menu, minimise and close boxes; no
// maximise box, no resizing.
constexpr DWORD kWindowStyle =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
constexpr DWORD kWindowExStyle = WS_EX_ACCEPTFILES;
constexpr unsigned kLayoutDpi = 96;

void RegisterWindowClass(HINSTANCE instance) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.hIcon = LoadIconW(instance, L"MAINICON");
    windowClass.lpszClassName = kWindowClass;
    if (RegisterClassExW(&windowClass) == 0 && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
        throw std::runtime_error("the window class could not be registered");
    }
}

std::string TextOf(HWND control) {
    const int length = GetWindowTextLengthW(control);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(control, text.data(), length + 1)));
    return Narrowed(text);
}

}  // namespace

MainWindow::MainWindow()
    : form_(*this, {kWindow.designedLeft, kWindow.designedTop}),
      chkAddWidth_(form::ControlFor(Option::ChkAdd).geometry.width) {
    CreateNativeWindow();
    font_ = std::make_unique<WindowFont>(Dpi());
    controls_ = std::make_unique<Controls>(window_, *font_);
    navigation_ = std::make_unique<KeyboardNavigation>(window_, *controls_, form_, *this);
    FitToScreen();
    ApplyPictures();
    HookControls();
    form_.created();
}

MainWindow::~MainWindow() {
    if (window_ != nullptr) DestroyWindow(window_);
    for (HIMAGELIST list : pictures_) ImageList_Destroy(list);
    if (icon_ != nullptr) DestroyIcon(icon_);
}

void MainWindow::CreateNativeWindow() {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    RegisterWindowClass(instance);
    window_ = CreateWindowExW(kWindowExStyle, kWindowClass, Widened(kWindow.caption).c_str(),
                              kWindowStyle, kWindow.designedLeft, kWindow.designedTop,
                              kWindow.clientWidth, kWindow.clientHeight, nullptr, nullptr, instance,
                              nullptr);
    if (window_ == nullptr) throw std::runtime_error("the window could not be created");
    SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Procedure));
}

unsigned MainWindow::Dpi() const {
    const unsigned dpi = GetDpiForWindow(window_);
    return dpi != 0 ? dpi : kLayoutDpi;
}

// The client area is the layout's, scaled as the controls are.
void MainWindow::FitToScreen() {
    RECT outer{0, 0, font_->scaled(kWindow.clientWidth), font_->scaled(kWindow.clientHeight)};
    AdjustWindowRectExForDpi(&outer, kWindowStyle, FALSE, kWindowExStyle, Dpi());
    SetWindowPos(window_, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Whole bitmap pixels: one per layout pixel, two on a screen of twice the
// density. Each picture is made once and shared by the buttons that show it
// (the four Find buttons show one tick): a button does not own its list.
void MainWindow::ApplyPictures() {
    const int zoom = font_->wholeZoom();
    for (HIMAGELIST list : pictures_) ImageList_Destroy(list);
    pictures_.clear();
    std::map<form::ButtonPicture, HIMAGELIST> made;
    for (const form::Control& control : form::kControls) {
        if (control.picture == form::ButtonPicture::None) continue;
        auto [picture, isNew] = made.try_emplace(control.picture);
        if (isNew) {
            picture->second = ButtonPictureList(control.picture, zoom);
            pictures_.push_back(picture->second);
        }
        BUTTON_IMAGELIST images{};
        images.himl = picture->second;
        images.margin = {zoom * 2, 0, 0, 0};
        images.uAlign = BUTTON_IMAGELIST_ALIGN_LEFT;
        SendMessageW(controls_->of(control), BCM_SETIMAGELIST, 0,
                     reinterpret_cast<LPARAM>(&images));
    }
    HICON icon = ApplicationIcon(zoom);
    SendMessageW(window_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
    SendMessageW(window_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
    if (icon_ != nullptr) DestroyIcon(icon_);
    icon_ = icon;
}

void MainWindow::HookControls() {
    for (const form::Control& control : form::kControls) {
        if (control.field) HookEdit(controls_->of(control), *this);
        if (control.unit) HookRadio(controls_->of(control), *this);
    }
}

// --- The message loop -------------------------------------------------------

void MainWindow::Run(int showCommand) {
    if (centreAtFirstShow_) CentreOnPrimaryScreen();
    centreAtFirstShow_ = false;
    ShowWindow(window_, showCommand);
    UpdateWindow(window_);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (navigation_->handle(message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

LRESULT CALLBACK MainWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<MainWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self == nullptr) return DefWindowProcW(window, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        return DefWindowProcW(window, message, wParam, lParam);
    }
    return self->Handle(window, message, wParam, lParam);
}

LRESULT MainWindow::Handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND:
            if (lParam != 0) ControlCommand(reinterpret_cast<HWND>(lParam), HIWORD(wParam));
            return 0;
        case WM_ACTIVATE:
            Activated(LOWORD(wParam) != WA_INACTIVE);
            return 0;
        case WM_CLOSE:
            Close();
            return 0;
        case WM_DESTROY:
            window_ = nullptr;
            PostQuitMessage(0);
            return 0;
        case WM_DROPFILES:
            FilesDropped(reinterpret_cast<HDROP>(wParam));
            return 0;
        case WM_DPICHANGED:
            DpiChanged(*reinterpret_cast<const RECT*>(lParam));
            return 0;
        case WM_SETTINGCHANGE:
            // The user's regional settings may have a new decimal separator.
            if (lParam != 0 &&
                std::wcscmp(reinterpret_cast<const wchar_t*>(lParam), L"intl") == 0) {
                loadDecimalSeparatorFromUserLocale();
            }
            break;
        default:
            break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// --- Events -----------------------------------------------------------------

// Buttons run their command on a click, the space bar or (through the
// keyboard navigation) Enter; a check box reports every change of its state.
// The radio buttons' own clicks run nothing: the unit converts on a press and
// is selected by the keys (controlPressed, radioSpace, KeyboardNavigation).
void MainWindow::ControlCommand(HWND control, WORD code) {
    const form::Control* row = controls_->rowOf(control);
    if (row == nullptr) return;
    if (code == BN_CLICKED && row->button) form_.buttonPressed(*row->button);
    if (code == BN_CLICKED && row->option) {
        form_.optionChanged(*row->option, SendMessageW(control, BM_GETCHECK, 0, 0) == BST_CHECKED);
    }
    if (code == EN_CHANGE && row->field) {
        form_.boxEdited(*row->field, TextOf(control),
                        wholeSelected_[static_cast<std::size_t>(*row->field)]);
    }
    if (code == EN_SETFOCUS && row->field) {
        form_.boxFocused(*row->field, InMousePress() ? FocusWay::Mouse : FocusWay::Other);
    }
}

void MainWindow::controlPressed(HWND control, MouseButton button) {
    const form::Control* row = controls_->rowOf(control);
    if (row == nullptr || !RaisesMouseDown(button)) return;
    if (row->unit) form_.unitPressed(*row->unit);
    if (row->field) form_.boxPressed(*row->field);
}

void MainWindow::editAboutToChange(HWND control) {
    const form::Control* row = controls_->rowOf(control);
    if (row == nullptr || !row->field) return;
    DWORD start = 0, end = 0;
    SendMessageW(control, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    const auto length = static_cast<DWORD>(GetWindowTextLengthW(control));
    wholeSelected_[static_cast<std::size_t>(*row->field)] =
        length > 0 && start == 0 && end == length;
}

// The space bar on a radio button selects its unit without converting.
void MainWindow::radioSpace(HWND control) {
    const form::Control* row = controls_->rowOf(control);
    if (row == nullptr || !row->unit || SendMessageW(control, BM_GETCHECK, 0, 0) == BST_CHECKED) {
        return;
    }
    showUnit(*row->unit);
    form_.unitSelected(*row->unit);
}

// The focus returns to where it was when the window is activated again; the
// first activation gives it to the first control of the tab order.
void MainWindow::Activated(bool active) {
    if (!active) {
        focusWhenInactive_ = GetFocus();
        return;
    }
    HWND focus = focusWhenInactive_;
    if (focus == nullptr || !IsChild(window_, focus)) {
        focus = controls_->of(*form::TabOrder().front());
    }
    SetFocus(focus);
}

// Every way of closing comes here; the window stays open when the form says so.
void MainWindow::Close() {
    if (form_.closeRequested()) DestroyWindow(window_);
}

// A drop whose files cannot be read is reported as any failed handler is.
void MainWindow::FilesDropped(HDROP drop) {
    std::vector<std::string> files;
    if (form_.RunHandler([&files, drop] { files = DroppedFiles(drop); })) form_.filesDropped(files);
}

// Moved to a screen of another density: the font, the controls, the
// pictures and the window follow it.
void MainWindow::DpiChanged(const RECT& suggested) {
    font_ = std::make_unique<WindowFont>(Dpi());
    controls_->Place(*font_, chkAddWidth_);
    ApplyPictures();
    SetWindowPos(window_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    FitToScreen();
}

}  // namespace quovara::win32
