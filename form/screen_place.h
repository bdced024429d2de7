// Places on the screen, in a window's own pixels, and the centring of a
// window's outer frame on a screen.
#pragma once

namespace quovara {

struct ScreenPoint {
    int x = 0;
    int y = 0;
    bool operator==(const ScreenPoint&) const = default;
};

struct ScreenSize {
    int width = 0;
    int height = 0;
};

struct ScreenRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The top-left corner that centres an outer frame of size `outer` on
// `screen`: half the free room on each axis, rounded down, and the screen's
// edge when the frame is larger than the screen.
ScreenPoint CentredOnScreen(ScreenSize outer, ScreenRect screen);

}  // namespace quovara
