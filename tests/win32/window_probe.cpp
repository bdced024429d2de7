// Reads the running window from outside, as a test sees it:
//
//   window_probe COMMAND [NAME]            prints the answer (UTF-8)
//   window_probe until SECONDS ANSWER COMMAND [NAME]
//                                          asks again, a tenth of a second
//                                          apart, until the answer is ANSWER;
//                                          exits 1 when SECONDS pass first
//
// Commands:
//   controls      each control: name, shown (1/0), its rectangle in the
//                 client area (left top width height), checked (1/0), text
//   text NAME, shown NAME, checked NAME, rect NAME   one field of that line
//   layout        the font's text height, then each control whose rectangle
//                 differs from the layout table's scaled by it, and each
//                 caption wider than its room
//   centres       each control's name and the screen point at its middle
//   client        the client area on the screen: left top width height
//   stacking      "as the layout" when the window's children lie as the
//                 layout stacks them (a later row above an earlier one, each
//                 edit box's hidden name for screen readers just above it);
//                 else the children from the top down, a control by its
//                 name, a screen-reader name in brackets
//   focus         the name of the control that has the focus ("none")
//   foreground    which of the program's windows the keys reach: "window",
//                 "box" (another window of its thread: the error box) or
//                 "none"
//   window        left top right bottom of the outer frame, and whether it
//                 stays on top (1/0)
//   topmost       whether the window stays on top (1/0)
//   close         asks the window to close as a task bar's Close does
//                 (the window menu's Close command)
//   box           the caption, icon and text of the error box shown over the
//                 window, tab-separated; "none" without one
//
// Without the window, every command fails (exit status 2).
// windows.h first: the other system headers build on it.
// clang-format off
#include <windows.h>
#include <commctrl.h>
// clang-format on

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>
#include <string_view>

#include "Controls.h"
#include "Utf16.h"
#include "WindowFont.h"
#include "layout.h"

namespace {

using quovara::win32::ControlOfId;
using quovara::win32::Narrowed;
namespace form = quovara::form;

HWND MainWindow() { return FindWindowW(L"TForm1", nullptr); }

// The answer of the running command.
std::string answer;

[[gnu::format(printf, 1, 2)]] void Say(const char* format, ...) {
    char line[1024];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(line, sizeof line, format, arguments);
    va_end(arguments);
    answer += line;
}

// WM_GETTEXT itself: GetWindowText does not ask a window of another process.
std::string TextOf(HWND window) {
    wchar_t text[512] = {};
    SendMessageW(window, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(text));
    return Narrowed(text);
}

RECT ClientRect(HWND main, HWND control) {
    RECT r{};
    GetWindowRect(control, &r);
    MapWindowPoints(nullptr, main, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

template <typename Visit>
void ForEachControl(HWND main, Visit visit) {
    for (HWND child = GetWindow(main, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        if (const form::Control* row = ControlOfId(GetDlgCtrlID(child))) visit(*row, child);
    }
}

int Controls(HWND main) {
    ForEachControl(main, [main](const form::Control& row, HWND child) {
        const RECT r = ClientRect(main, child);
        Say("%.*s\t%d\t%ld %ld %ld %ld\t%d\t%s\n", static_cast<int>(row.name.size()),
            row.name.data(), IsWindowVisible(child) ? 1 : 0, r.left, r.top, r.right - r.left,
            r.bottom - r.top, SendMessageW(child, BM_GETCHECK, 0, 0) == BST_CHECKED ? 1 : 0,
            TextOf(child).c_str());
    });
    return 0;
}

// Room for the caption: a check box or radio button loses its mark and the
// gap after it, a button its picture and its edges.
int CaptionRoom(const form::Control& row, HWND child, int width, UINT dpi) {
    switch (row.kind) {
        case form::ControlKind::Check:
        case form::ControlKind::Radio:
            return width - MulDiv(13 + 3, static_cast<int>(dpi), 96);
        case form::ControlKind::BitmapButton: {
            BUTTON_IMAGELIST images{};
            SendMessageW(child, BCM_GETIMAGELIST, 0, reinterpret_cast<LPARAM>(&images));
            int pictureWidth = 0, pictureHeight = 0;
            if (images.himl != nullptr)
                ImageList_GetIconSize(images.himl, &pictureWidth, &pictureHeight);
            return width - pictureWidth - images.margin.left - MulDiv(4, static_cast<int>(dpi), 96);
        }
        default:
            return width;
    }
}

int Layout(HWND main) {
    // The window's font, chosen again here: a font handle belongs to the
    // process that made it.
    const UINT dpi = GetDpiForWindow(main);
    const quovara::win32::WindowFont font(dpi);
    HDC dc = GetDC(main);
    SelectObject(dc, font.handle());
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    const int textHeight = metrics.tmHeight;
    Say("text height %d, dpi %u, the layout scaled %d/1000 times\n", textHeight, dpi,
        font.scaled(1000));
    RECT client{};
    GetClientRect(main, &client);
    const auto scaled = [&font](int v) { return font.scaled(v); };
    if (client.right != scaled(form::kWindow.clientWidth) ||
        client.bottom != scaled(form::kWindow.clientHeight)) {
        Say("client area %ld x %ld\n", client.right, client.bottom);
    }
    ForEachControl(main, [&](const form::Control& row, HWND child) {
        const std::string name(row.name);
        const RECT r = ClientRect(main, child);
        const form::Rect want{scaled(row.geometry.left), scaled(row.geometry.top),
                              scaled(row.geometry.width), scaled(row.geometry.height)};
        const form::Rect got{r.left, r.top, r.right - r.left, r.bottom - r.top};
        // ChkAdd's width follows the percentage box (checked separately).
        const bool widthFollowsBox = row.option == quovara::Option::ChkAdd;
        if (got.left != want.left || got.top != want.top || got.height != want.height ||
            (!widthFollowsBox && got.width != want.width)) {
            Say("misplaced %s: %d %d %d %d, not %d %d %d %d\n", name.c_str(), got.left, got.top,
                got.width, got.height, want.left, want.top, want.width, want.height);
        }
        // The colons' advance holds blank side bearings around a narrow dot
        // pair, which the window's font is not fitted to either.
        if (row.kind == form::ControlKind::Edit || row.decorative) return;
        const std::wstring caption = quovara::win32::Widened(TextOf(child));
        SIZE extent{};
        GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &extent);
        const int room = CaptionRoom(row, child, got.width, dpi);
        if (extent.cx > room || metrics.tmHeight > got.height) {
            Say("clipped %s: %ld wide in %d\n", name.c_str(), extent.cx, room);
        }
    });
    ReleaseDC(main, dc);
    return 0;
}

int Centres(HWND main) {
    ForEachControl(main, [&](const form::Control& row, HWND child) {
        RECT r{};
        GetWindowRect(child, &r);
        Say("%.*s %ld %ld\n", static_cast<int>(row.name.size()), row.name.data(),
            (r.left + r.right) / 2, (r.top + r.bottom) / 2);
    });
    return 0;
}

int Client(HWND main) {
    RECT r{};
    GetClientRect(main, &r);
    POINT corner{0, 0};
    ClientToScreen(main, &corner);
    Say("%ld %ld %ld %ld\n", corner.x, corner.y, r.right, r.bottom);
    return 0;
}

std::string StackingName(HWND child) {
    if (const form::Control* row = ControlOfId(GetDlgCtrlID(child))) return std::string(row->name);
    return "[" + TextOf(child) + "]";
}

int Stacking(HWND main) {
    std::string found, layout;
    for (HWND child = GetWindow(main, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        found += (found.empty() ? "" : " ") + StackingName(child);
    }
    for (std::size_t i = form::kControls.size(); i-- > 0;) {
        const form::Control& row = form::kControls[i];
        if (row.kind == form::ControlKind::Edit)
            layout += "[" + std::string(form::AccessibleName(row)) + "] ";
        layout += std::string(row.name) + (i > 0 ? " " : "");
    }
    Say("%s\n", found == layout ? "as the layout" : found.c_str());
    return 0;
}

int Focus(HWND main) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    GetGUIThreadInfo(GetWindowThreadProcessId(main, nullptr), &info);
    const form::Control* row = ControlOfId(GetDlgCtrlID(info.hwndFocus));
    const std::string name =
        row != nullptr && GetParent(info.hwndFocus) == main ? std::string(row->name) : "none";
    Say("%s\n", name.c_str());
    return 0;
}

// Wine gives a window the foreground only once it has heard from the X
// server that the window has the input focus; keys sent before then are
// lost, whatever window the program has made active itself.
int Foreground(HWND main) {
    HWND foreground = GetForegroundWindow();
    const char* which = "none";
    if (foreground == main) {
        which = "window";
    } else if (foreground != nullptr && GetWindowThreadProcessId(foreground, nullptr) ==
                                            GetWindowThreadProcessId(main, nullptr)) {
        which = "box";
    }
    Say("%s\n", which);
    return 0;
}

int Window(HWND main) {
    RECT r{};
    GetWindowRect(main, &r);
    const bool topMost = (GetWindowLongPtrW(main, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
    Say("%ld %ld %ld %ld %d\n", r.left, r.top, r.right, r.bottom, topMost ? 1 : 0);
    return 0;
}

// A message box is a dialog of the window's thread with a static text; its
// icon is a static of SS_ICON style.
int Box(HWND main) {
    const DWORD thread = GetWindowThreadProcessId(main, nullptr);
    HWND found = nullptr;
    EnumThreadWindows(
        thread,
        [](HWND window, LPARAM result) -> BOOL {
            wchar_t windowClass[16] = {};
            GetClassNameW(window, windowClass, 16);
            if (std::wcscmp(windowClass, L"#32770") != 0 || !IsWindowVisible(window)) return TRUE;
            *reinterpret_cast<HWND*>(result) = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&found));
    if (found == nullptr) {
        Say("none\n");
        return 0;
    }
    std::string text, icon = "none";
    for (HWND child = GetWindow(found, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        wchar_t windowClass[16] = {};
        GetClassNameW(child, windowClass, 16);
        if (std::wcscmp(windowClass, L"Static") != 0) continue;
        if ((GetWindowLongPtrW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) {
            // Which icon it is, a handle of the other process cannot tell.
            icon = "icon";
        } else if (const std::string line = TextOf(child); !line.empty()) {
            text = line;
        }
    }
    Say("%s\t%s\t%s\n", TextOf(found).c_str(), icon.c_str(), text.c_str());
    return 0;
}

// The field `column` (from 0) of the control's line of "controls".
int Field(HWND main, std::string_view name, int column) {
    int status = 1;
    ForEachControl(main, [&](const form::Control& row, HWND child) {
        if (row.name != name) return;
        const RECT r = ClientRect(main, child);
        const int checked = SendMessageW(child, BM_GETCHECK, 0, 0) == BST_CHECKED ? 1 : 0;
        switch (column) {
            case 1:
                Say("%d", IsWindowVisible(child) ? 1 : 0);
                break;
            case 2:
                Say("%ld %ld %ld %ld", r.left, r.top, r.right - r.left, r.bottom - r.top);
                break;
            case 3:
                Say("%d", checked);
                break;
            default:
                Say("%s", TextOf(child).c_str());
                break;
        }
        status = 0;
    });
    return status;
}

// Runs one command into `answer`; 2 without the window, 64 for a command
// that does not exist.
int Run(int argc, char** argv) {
    answer.clear();
    HWND main = MainWindow();
    if (main == nullptr) return 2;
    const std::string_view command = argv[0];
    const std::string_view name = argc > 1 ? argv[1] : "";
    if (command == "controls") return Controls(main);
    if (command == "layout") return Layout(main);
    if (command == "centres") return Centres(main);
    if (command == "client") return Client(main);
    if (command == "stacking") return Stacking(main);
    if (command == "focus") return Focus(main);
    if (command == "foreground") return Foreground(main);
    if (command == "window") return Window(main);
    if (command == "topmost") {
        Say("%d\n", (GetWindowLongPtrW(main, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0 ? 1 : 0);
        return 0;
    }
    if (command == "box") return Box(main);
    if (command == "close") {
        PostMessageW(main, WM_SYSCOMMAND, SC_CLOSE, 0);
        return 0;
    }
    if (command == "shown") return Field(main, name, 1);
    if (command == "rect") return Field(main, name, 2);
    if (command == "checked") return Field(main, name, 3);
    if (command == "text") return Field(main, name, 4);
    return 64;
}

std::string WithoutLineEnd(std::string text) {
    while (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
    if (argc < 2) return 64;
    if (std::string_view(argv[1]) != "until") {
        const int status = Run(argc - 1, argv + 1);
        std::fputs(answer.c_str(), stdout);
        return status;
    }
    if (argc < 5) return 64;
    const ULONGLONG deadline = GetTickCount64() + std::strtoull(argv[2], nullptr, 10) * 1000;
    const std::string wanted = argv[3];
    for (;;) {
        const int status = Run(argc - 4, argv + 4);
        if (status == 64) return 64;
        if (status == 0 && WithoutLineEnd(answer) == wanted) return 0;
        if (GetTickCount64() > deadline) {
            std::fprintf(stderr, "still %s\n", WithoutLineEnd(answer).c_str());
            return 1;
        }
        Sleep(100);
    }
}
