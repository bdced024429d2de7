/*
 * Asks the X server, over Qt's own connection, where a window and its frame lie, and asks the
 * window manager for a frame's size before there is one. ReadX11Frame adds up the client's corner,
 * climbs to the frame window and prefers the margins the manager has published to those measured
 * from that window. RequestX11FrameExtents sends a message and then polls the same published
 * property. Replies that fail or have the wrong shape become an empty or neutral result, and no
 * reading is kept between calls.
 */
#include "X11Frame.h"

#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

#include <QByteArray>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QThread>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// How long the window manager may take to answer a frame request. Openbox,
// xfwm4, KWin and Mutter answer within milliseconds; the bound only keeps a
// manager that never answers from delaying the window's first show.
constexpr int kFrameRequestWaitMs = 250;
// In microseconds, as QThread::usleep takes it: one millisecond, so at most about 250 polls fit
// into the wait.
constexpr unsigned long kFrameRequestPollUs = 1000;

template <typename Reply>
using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

// XCB hands over each reply as malloc'ed memory that the receiver must free, or null when the
// request failed. Null is held without harm, so callers test the pointer before reading from it.
template <typename Reply>
ReplyPtr<Reply> Owned(Reply* reply) {
    return ReplyPtr<Reply>(reply, &std::free);
}

xcb_connection_t* Connection() {
#if QT_CONFIG(xcb)
    // Null before the application object exists and when Qt runs on another platform. The
    // connection belongs to Qt and must not be closed here.
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 != nullptr ? x11->connection() : nullptr;
#else
    return nullptr;  // a Qt without its X11 platform never talks to an X server
#endif
}

// The 0 lets the server create a name it does not know yet, so XCB_ATOM_NONE means that the
// request failed, not that nobody uses the name.
xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
    const auto reply = Owned(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, std::strlen(name), name), nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

xcb_window_t Root(xcb_connection_t* connection, xcb_window_t window) {
    const auto tree =
        Owned(xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr));
    return tree ? tree->root : xcb_window_t{XCB_WINDOW_NONE};
}

// _NET_FRAME_EXTENTS: left, right, top, bottom.
std::optional<QMargins> FrameExtents(xcb_connection_t* connection, xcb_window_t window) {
    const xcb_atom_t extents = Atom(connection, "_NET_FRAME_EXTENTS");
    const auto reply = Owned(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, extents, XCB_ATOM_CARDINAL, 0, 4),
        nullptr));
    // A property that is not set still brings a reply, but one without a type, so the type is
    // checked as well as the pointer. Four 32-bit values make the 16 bytes.
    if (!reply || reply->type != XCB_ATOM_CARDINAL || reply->format != 32 ||
        xcb_get_property_value_length(reply.get()) != 16) {
        return std::nullopt;
    }
    const auto* v = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
    // QMargins takes left, top, right, bottom, hence the crossed indices: the property 4, 5, 24, 6
    // becomes left 4, top 24, right 5, bottom 6.
    return QMargins(int(v[0]), int(v[2]), int(v[1]), int(v[3]));
}

// Holds the X server for this client alone while it lives, so that a series
// of requests sees one state of the window tree: no window manager reparents
// or moves a window in between.
class ServerGrab {
public:
    explicit ServerGrab(xcb_connection_t* connection) : connection_(connection) {
        xcb_grab_server(connection_);
    }
    ~ServerGrab() {
        xcb_ungrab_server(connection_);
        // Without the flush the release could stay in XCB's output buffer, and all other clients
        // would go on waiting for the server.
        xcb_flush(connection_);
    }
    ServerGrab(const ServerGrab&) = delete;
    ServerGrab& operator=(const ServerGrab&) = delete;

private:
    xcb_connection_t* connection_;
};

// The corner of `window`'s inside (within its border) on the root window.
std::optional<QPoint> RootPosition(xcb_connection_t* connection, xcb_window_t window) {
    const ServerGrab grab(connection);
    QPoint corner;
    for (xcb_window_t current = window;;) {
        const auto geometry = Owned(
            xcb_get_geometry_reply(connection, xcb_get_geometry(connection, current), nullptr));
        const auto tree =
            Owned(xcb_query_tree_reply(connection, xcb_query_tree(connection, current), nullptr));
        // A failed step gives up the whole sum, since a partial one would be relative to some
        // ancestor instead of the root.
        if (!geometry || !tree) return std::nullopt;
        const int border = geometry->border_width;
        // The server gives a window's place as the outer corner of its border, relative to the
        // inside of its parent, so each border is added too. A client at (4, 24) without border,
        // in a frame at (100, 50) with border 1, gives (105, 75).
        corner += QPoint(geometry->x + border, geometry->y + border);
        if (tree->parent == tree->root || tree->parent == XCB_WINDOW_NONE) return corner;
        current = tree->parent;
    }
}

// ICCCM's WM_STATE, which the window manager keeps on every window it
// manages: 3 is IconicState.
bool Iconic(xcb_connection_t* connection, xcb_window_t window) {
    constexpr uint32_t kIconicState = 3;
    const xcb_atom_t state = Atom(connection, "WM_STATE");
    const auto reply = Owned(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, state, state, 0, 2), nullptr));
    // WM_STATE names the property's type as well as the property. A window without it, as before a
    // manager takes it over, counts as not iconic.
    if (!reply || reply->type != state || reply->format != 32 ||
        xcb_get_property_value_length(reply.get()) < 4) {
        return false;
    }
    return *static_cast<const uint32_t*>(xcb_get_property_value(reply.get())) == kIconicState;
}

// The window manager's frame: the ancestor of `window` that is a child of
// the root, or `window` itself when no manager has reparented it.
xcb_window_t TopLevelAncestor(xcb_connection_t* connection, xcb_window_t window) {
    for (xcb_window_t current = window;;) {
        const auto tree =
            Owned(xcb_query_tree_reply(connection, xcb_query_tree(connection, current), nullptr));
        // A failed query ends the climb at the window reached so far, so the caller gets a window
        // in every case.
        if (!tree || tree->parent == tree->root || tree->parent == XCB_WINDOW_NONE) {
            return current;
        }
        current = tree->parent;
    }
}

// The margins of the frame window `frame` around the client area.
std::optional<QMargins> FrameWindowMargins(xcb_connection_t* connection, xcb_window_t frame,
                                           QPoint client, QSize clientSize) {
    const auto geometry =
        Owned(xcb_get_geometry_reply(connection, xcb_get_geometry(connection, frame), nullptr));
    if (!geometry) return std::nullopt;
    const int border = geometry->border_width;
    const QPoint outer(geometry->x, geometry->y);
    const int left = client.x() - outer.x();
    const int top = client.y() - outer.y();
    // Width and height leave out the border, which therefore counts twice. A frame at (100, 50),
    // 808 x 630 with border 1, around a client of 800 x 600 at (105, 75) has left 5, top 25, right
    // 808 + 2 - 800 - 5 = 5 and bottom 630 + 2 - 600 - 25 = 7.
    return QMargins(left, top, geometry->width + 2 * border - clientSize.width() - left,
                    geometry->height + 2 * border - clientSize.height() - top);
}

bool ManagerSupports(xcb_connection_t* connection, xcb_window_t root, xcb_atom_t wanted) {
    const xcb_atom_t supported = Atom(connection, "_NET_SUPPORTED");
    // The request counts its length in 32-bit units, so up to 4096 atoms are read; the reply's
    // value length is in bytes, hence the division by 4.
    const auto reply = Owned(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, root, supported, XCB_ATOM_ATOM, 0, 4096),
        nullptr));
    if (!reply || reply->format != 32) return false;
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    const int count = xcb_get_property_value_length(reply.get()) / 4;
    return std::find(atoms, atoms + count, wanted) != atoms + count;
}

void SendFrameRequest(xcb_connection_t* connection, xcb_window_t root, xcb_window_t window,
                      xcb_atom_t request) {
    xcb_client_message_event_t message;
    std::memset(&message, 0, sizeof message);
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = request;
    // The message goes to the root window, where a manager listens with these two masks; the
    // window it concerns is named only inside the message.
    xcb_send_event(connection, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
}

}  // namespace

bool OnX11() { return Connection() != nullptr; }

std::optional<X11Frame> ReadX11Frame(const QWindow& window) {
    xcb_connection_t* connection = Connection();
    // The handle is checked before winId(), which would otherwise create the native window just to
    // answer a question.
    if (connection == nullptr || window.handle() == nullptr) return std::nullopt;
    const auto client = static_cast<xcb_window_t>(window.winId());
    const std::optional<QPoint> position = RootPosition(connection, client);
    if (!position) return std::nullopt;

    const xcb_window_t frame = TopLevelAncestor(connection, client);
    X11Frame result{*position, QMargins(), frame != client, Iconic(connection, client)};
    if (const std::optional<QMargins> extents = FrameExtents(connection, client)) {
        result.margins = *extents;
    } else if (result.framed) {
        // Qt's size is in device-independent pixels, the server's geometry in native ones: 800 x
        // 600 at a ratio of 1.5 is 1200 x 900 here.
        const QSize size = window.size() * window.devicePixelRatio();
        result.margins =
            FrameWindowMargins(connection, frame, *position, size).value_or(QMargins());
    }
    return result;
}

std::optional<QMargins> RequestX11FrameExtents(const QWindow& window) {
    xcb_connection_t* connection = Connection();
    if (connection == nullptr || window.handle() == nullptr) return std::nullopt;
    const auto client = static_cast<xcb_window_t>(window.winId());
    if (const std::optional<QMargins> known = FrameExtents(connection, client)) return known;
    const xcb_window_t root = Root(connection, client);
    const xcb_atom_t request = Atom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    // Without this check a manager that does not know the request would cost the full wait each
    // time.
    if (root == XCB_WINDOW_NONE || !ManagerSupports(connection, root, request)) {
        return std::nullopt;
    }
    SendFrameRequest(connection, root, client, request);
    QElapsedTimer waited;
    waited.start();
    // Reads the property directly instead of waiting for its change event, so Qt's event loop need
    // not run and no handler is entered meanwhile. The first read comes before any sleep.
    do {
        if (const std::optional<QMargins> answer = FrameExtents(connection, client)) return answer;
        QThread::usleep(kFrameRequestPollUs);
    } while (waited.elapsed() < kFrameRequestWaitMs);
    return std::nullopt;
}

bool IsX11FramingEvent(const QByteArray& type, void* message, const QWindow& window) {
    if (type != "xcb_generic_event_t" || window.handle() == nullptr) return false;
    const auto client = static_cast<xcb_window_t>(window.winId());
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit marks an event that another client sent. Masking it makes both kinds match: 149
    // becomes 21, XCB_REPARENT_NOTIFY.
    switch (event->response_type & ~0x80) {
        case XCB_REPARENT_NOTIFY:
            return reinterpret_cast<const xcb_reparent_notify_event_t*>(event)->window == client;
        case XCB_MAP_NOTIFY:
            return reinterpret_cast<const xcb_map_notify_event_t*>(event)->window == client;
        // A change of any property counts, so true means only that a fresh reading may differ.
        case XCB_PROPERTY_NOTIFY:
            return reinterpret_cast<const xcb_property_notify_event_t*>(event)->window == client;
        default:
            return false;
    }
}
