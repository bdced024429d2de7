// The program's entry on Windows: the one window and its message loop. The
// program reads no command line; the launcher's show request (normal,
// maximised, minimised) reaches the window as it is.
// windows.h first: the other system headers build on it.
// clang-format off
#include <windows.h>
#include <commctrl.h>
// clang-format on

#include "MainWindow.h"
#include "number_text.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int showCommand) {
    const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    quovara::loadDecimalSeparatorFromUserLocale();
    quovara::win32::MainWindow Form1;
    Form1.Run(showCommand);
    return 0;
}
