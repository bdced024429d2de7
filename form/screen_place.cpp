/*
 * Works out a window's centred position, one axis at a time.
 */
#include "screen_place.h"

namespace quovara {

ScreenPoint CentredOnScreen(ScreenSize outer, ScreenRect screen) {
    // Free room of 101 gives 50; -40 gives 0.
    const auto half = [](int free) { return free > 0 ? free / 2 : 0; };
    return {screen.x + half(screen.width - outer.width),
            screen.y + half(screen.height - outer.height)};
}

}  // namespace quovara
