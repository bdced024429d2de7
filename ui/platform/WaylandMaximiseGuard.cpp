#include "WaylandMaximiseGuard.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include "PlatformChoice.h"

void WaylandMaximiseGuard::Install(QWidget* window) {
    if (!PlatformPlacesWindows()) new WaylandMaximiseGuard(window);
}

WaylandMaximiseGuard::WaylandMaximiseGuard(QWidget* window) : QObject(window), window_(window) {
    window_->installEventFilter(this);
}

// The title bar asks the platform window directly; its state signal comes
// at once, before the compositor has answered. The compositor's answers (its
// configure events) reach the platform window as state change events.
void WaylandMaximiseGuard::WatchWindowStates() {
    if (QWindow* handle = window_->windowHandle()) {
        connect(handle, &QWindow::windowStateChanged, this,
                &WaylandMaximiseGuard::LetCompositorSize, Qt::UniqueConnection);
        handle->removeEventFilter(this);
        handle->installEventFilter(this);
    }
}

// The compositor's maximised size must be taken, or it ends the connection
// at the window's next frame.
void WaylandMaximiseGuard::LetCompositorSize(Qt::WindowState state) {
    if (state != Qt::WindowMaximized || sizeLifted_) return;
    fixedSize_ = window_->size();
    sizeLifted_ = true;
    returnRequested_ = false;
    window_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

// Only after a frame at the maximised size has gone out: a request to leave
// the state that the compositor receives before that frame is dropped, and
// the frame then keeps the window maximised.
void WaylandMaximiseGuard::ReturnToNormalState() {
    returnRequested_ = true;
    QTimer::singleShot(0, this, [this] {
        if (QWindow* handle = window_->windowHandle()) {
            handle->setWindowStates(handle->windowStates() & ~Qt::WindowMaximized);
        }
    });
}

// The compositor answers every request to change the state, granted or not,
// with the state it gives the window, however long it takes. A maximised
// state is kept until a frame at its size has gone out; any other state (a
// refusal, or the answer to the return) lets the size be fixed again without
// contradicting the compositor.
void WaylandMaximiseGuard::TakeCompositorState(Qt::WindowStates states) {
    if (sizeLifted_ && !(states & Qt::WindowMaximized)) RestoreFixedSize();
}

void WaylandMaximiseGuard::RestoreFixedSize() {
    sizeLifted_ = false;
    window_->setFixedSize(fixedSize_);
}

bool WaylandMaximiseGuard::eventFilter(QObject* watched, QEvent* event) {
    if (watched != window_) {
        // Only the platform's report is an answer; the title bar's own
        // request changes the state without one.
        auto* handle = qobject_cast<QWindow*>(watched);
        if (handle && event->type() == QEvent::WindowStateChange && event->spontaneous()) {
            TakeCompositorState(handle->windowStates());
        }
        return false;
    }
    switch (event->type()) {
        case QEvent::Show:
            WatchWindowStates();
            break;
        case QEvent::Paint:
            // The frame painted now goes out before anything queued here.
            if (sizeLifted_ && !returnRequested_ && window_->isMaximized() &&
                window_->size() != fixedSize_) {
                ReturnToNormalState();
            }
            break;
        default:
            break;
    }
    return false;
}
