// The window manager's frame around a top-level window under X11, read from
// the X server itself at the moment of asking. Qt keeps its own copy of the
// frame's margins, which can lag behind the window manager (it may still hold
// "no frame" after the window was framed); these functions never use it.
// All values are in the X server's (native) pixels.
#pragma once

#include <QMargins>
#include <QPoint>
#include <optional>

class QByteArray;
class QWindow;

// Whether the application talks to an X server (the xcb platform).
bool OnX11();

// The client area's top-left corner on the screen and the frame's margins
// around it. The corner is added up from each window's place in its parent,
// in int: the server reports even a position on the screen in 16 signed bits,
// which wraps round for a client area inside a frame near the end of that
// range. The margins are the window manager's _NET_FRAME_EXTENTS when it
// has set them (also its estimate for a window not yet framed); else those of
// the frame window that the manager has put the window into; else none: the
// window has no frame (no window manager) or has not been framed yet, and
// is then placed with its outer corner where the client area lies.
struct X11Frame {
    QPoint client;
    QMargins margins;
    // Whether the window manager has framed the window already.
    bool framed = false;
    // Whether the window manager holds the window iconic (minimised). Its
    // frame is then hidden, and the manager may have moved it anywhere (to
    // an icon, or along the way of an animation towards a task bar).
    bool iconic = false;
};
std::optional<X11Frame> ReadX11Frame(const QWindow& window);

// The frame the window manager will give `window` (created, not yet shown),
// asked with _NET_REQUEST_FRAME_EXTENTS where the manager offers it. Waits a
// short, bounded time for the answer; none when there is no manager, the
// manager cannot tell, or it does not answer in time.
std::optional<QMargins> RequestX11FrameExtents(const QWindow& window);

// Whether the native event `message` of kind `type` may be the moment the
// window manager frames `window`: its reparenting into a frame, its frame's
// extents being set, its mapping.
bool IsX11FramingEvent(const QByteArray& type, void* message, const QWindow& window);
