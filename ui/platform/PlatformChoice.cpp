#include "PlatformChoice.h"

#include <QGuiApplication>
#include <cstring>

namespace {

// Qt reads the platform from this variable, or from the argument after
// -platform (also spelt --platform); either is the user's choice.
constexpr const char* kPlatformVariable = "QT_QPA_PLATFORM";
// X first, so that a Wayland session runs the window through XWayland; if
// the X server cannot be reached, Qt goes on to the next in the list. (The
// arguments are handed over as char*, as argv holds them.)
char kPlatformOption[] = "-platform";
char kXBeforeWayland[] = "xcb;wayland";

bool NamesPlatform(const char* argument) {
    return std::strcmp(argument, "-platform") == 0 || std::strcmp(argument, "--platform") == 0;
}

bool UserChosePlatform(int argc, const char* const* argv) {
    if (!qEnvironmentVariableIsEmpty(kPlatformVariable)) return true;
    for (int i = 1; i < argc; ++i) {
        if (NamesPlatform(argv[i])) return true;
    }
    return false;
}

bool XDisplayAvailable() { return !qEnvironmentVariableIsEmpty("DISPLAY"); }

}  // namespace

ApplicationArguments::ApplicationArguments(int argc, char** argv)
    : arguments_(argv, argv + argc), argc_(argc) {
    if (!UserChosePlatform(argc, argv) && XDisplayAvailable()) {
        // Right after the program's name, where Qt looks for its options.
        const auto afterName = arguments_.begin() + (argc > 0 ? 1 : 0);
        arguments_.insert(afterName, {kPlatformOption, kXBeforeWayland});
        argc_ += 2;
    }
    arguments_.push_back(nullptr);
}

bool RunningNativelyOnWayland() {
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

bool PlatformPlacesWindows() { return !RunningNativelyOnWayland(); }
