#include "WaylandMaximiseGuard.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

#include "PlatformChoice.h"

namespace {

// How long a compositor may take to answer a maximise request before the
// window counts it as refused.
constexpr int kAnswerWaitMs = 1000;

}  // namespace

void WaylandMaximiseGuard::Install(QWidget* window) {
    if (!PlatformPlacesWindows()) new WaylandMaximiseGuard(window);
}

WaylandMaximiseGuard::WaylandMaximiseGuard(QWidget* window) : QObject(window), window_(window) {
    unansweredRequest_.setSingleShot(true);
    unansweredRequest_.setInterval(kAnswerWaitMs);
    connect(&unansweredRequest_, &QTimer::timeout, this, [this] {
        if (!window_->isMaximized()) RestoreFixedSize();
    });
    window_->installEventFilter(this);
}

// The title bar asks the platform window directly; its state signal comes
// at once, before the compositor has answered.
void WaylandMaximiseGuard::WatchWindowStates() {
    if (QWindow* handle = window_->windowHandle()) {
        connect(handle, &QWindow::windowStateChanged, this,
                &WaylandMaximiseGuard::LetCompositorSize, Qt::UniqueConnection);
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
    unansweredRequest_.start();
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

void WaylandMaximiseGuard::RestoreFixedSize() {
    if (!sizeLifted_) return;
    sizeLifted_ = false;
    unansweredRequest_.stop();
    window_->setFixedSize(fixedSize_);
}

bool WaylandMaximiseGuard::eventFilter(QObject* watched, QEvent* event) {
    if (watched != window_) return false;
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
        case QEvent::WindowStateChange:
            // The compositor has applied the normal state: the size may be
            // fixed again without contradicting it.
            if (sizeLifted_ && !window_->isMaximized()) RestoreFixedSize();
            break;
        default:
            break;
    }
    return false;
}
