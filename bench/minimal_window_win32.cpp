// The smallest Win32 program that shows a window of Quovara's client size
// with one line of text: the yardstick of bench/startup_wine.sh, which
// compares the start-up of Quovara's Windows window with this one's.
//
// Built as quovara.exe is: the same cross compiler, flags and libraries, the
// GUI subsystem, and the same manifest in its resources (common controls 6,
// a window that follows each monitor's density). Its one static control is
// drawn in the window's face at its size for the screen's density, so that
// it loads the same font machinery before its first frame.
// windows.h first: the other system headers build on it.
// clang-format off
#include <windows.h>
#include <commctrl.h>
// clang-format on

#include <string>

#include "layout.h"

namespace {

using quovara::form::kWindow;

constexpr wchar_t kWindowClass[] = L"MinimalWindow";
constexpr DWORD kWindowStyle =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
constexpr int kLayoutDpi = 96;

LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

HFONT WindowFace(int dpi) {
    LOGFONTW font{};
    font.lfHeight = -MulDiv(kWindow.fontCharacterHeight, dpi, kLayoutDpi);
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = DEFAULT_CHARSET;
    const std::wstring face(kWindow.fontFamily.begin(), kWindow.fontFamily.end());
    face.copy(font.lfFaceName, LF_FACESIZE - 1);
    return CreateFontIndirectW(&font);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
    const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);

    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = Procedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = kWindowClass;
    if (RegisterClassExW(&windowClass) == 0) return 1;

    HWND window = CreateWindowExW(0, kWindowClass, L"Minimal window", kWindowStyle, CW_USEDEFAULT,
                                  CW_USEDEFAULT, kWindow.clientWidth, kWindow.clientHeight, nullptr,
                                  nullptr, instance, nullptr);
    if (window == nullptr) return 1;
    const int dpi = static_cast<int>(GetDpiForWindow(window));
    const auto scaled = [dpi](int pixels) { return MulDiv(pixels, dpi, kLayoutDpi); };
    RECT outer{0, 0, scaled(kWindow.clientWidth), scaled(kWindow.clientHeight)};
    AdjustWindowRectExForDpi(&outer, kWindowStyle, FALSE, 0, static_cast<UINT>(dpi));
    SetWindowPos(window, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);

    HFONT font = WindowFace(dpi);
    HWND label = CreateWindowExW(0, L"STATIC", L"Video length (hour:min:sec)",
                                 WS_CHILD | WS_VISIBLE, scaled(72), scaled(11), scaled(160),
                                 scaled(13), window, nullptr, instance, nullptr);
    SendMessageW(label, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);

    ShowWindow(window, showCommand);
    UpdateWindow(window);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    DeleteObject(font);
    return 0;
}
