// Which windowing platform the program runs on: the one it asks Qt for when
// the user names none, and whether the platform in use tells a window where
// it lies.
#pragma once

#include <vector>

// The program's arguments as the application object gets them. When the user
// has chosen no platform (no QT_QPA_PLATFORM, no -platform argument) and an
// X display is available, "-platform xcb;wayland" follows the program's name:
// the window runs on X (through XWayland in a Wayland session), and natively
// on Wayland only if the X server cannot be reached. Placement, stay-on-top
// and the saved position all rest on X. The environment is left untouched,
// so no process that the program starts inherits the choice.
class ApplicationArguments {
public:
    ApplicationArguments(int argc, char** argv);
    ApplicationArguments(const ApplicationArguments&) = delete;
    ApplicationArguments& operator=(const ApplicationArguments&) = delete;

    // For the application object, which keeps both and may remove the
    // arguments it understands.
    int& argc() { return argc_; }
    char** argv() { return arguments_.data(); }

private:
    std::vector<char*> arguments_;  // ends with a null pointer, as argv does
    int argc_;
};

// Whether the window runs on native Wayland, which neither places windows
// nor keeps one above the others for a client.
bool RunningNativelyOnWayland();

// Whether the platform in use reports where a window lies and places it
// where asked. X does; native Wayland does neither, and Qt then reports a
// made-up place (the origin, less its own title bar).
bool PlatformPlacesWindows();
