#include "StayOnTop.h"

#include <QPoint>
#include <QWidget>
#include <QWindow>

#include "PlatformChoice.h"

bool IsStayingOnTop(const QWidget& window) {
    return window.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

// Before the window exists on screen the flag is only recorded, and the
// window is top-most from its first appearance. On a created window the
// flag goes to the platform window directly: changing the widget's flags
// would destroy and recreate it, losing its place and the focus. Native
// Wayland gives a client no way to keep a window on top, and passing the
// flag to Qt 6.4's Wayland window has aborted inside libwayland (a proxy
// released twice) on a loaded machine: there the flag is only recorded.
void SetStayOnTop(QWidget& window, bool on) {
    if (IsStayingOnTop(window) == on) return;
    if (QWindow* handle = window.windowHandle()) {
        if (!RunningNativelyOnWayland()) handle->setFlag(Qt::WindowStaysOnTopHint, on);
        window.overrideWindowFlags(window.windowFlags().setFlag(Qt::WindowStaysOnTopHint, on));
        return;
    }
    const QPoint place = window.pos();
    window.setWindowFlag(Qt::WindowStaysOnTopHint, on);
    window.move(place);
}

TopMostPause::TopMostPause(QWidget* window)
    : paused_(window != nullptr && window->windowHandle() != nullptr && IsStayingOnTop(*window)
                  ? window
                  : nullptr) {
    if (paused_ != nullptr) SetStayOnTop(*paused_, false);
}

TopMostPause::~TopMostPause() {
    if (paused_ != nullptr) SetStayOnTop(*paused_, true);
}
