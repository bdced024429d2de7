#include "FramePlacement.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <optional>

#include "X11Frame.h"

namespace {

// Qt's positions are the native ones divided by the window's scale factor
// around the origin of its screen (which both share).
QPoint ToDeviceIndependent(QPoint native, const QWindow& window) {
    const QPoint origin = window.screen()->geometry().topLeft();
    const qreal factor = window.devicePixelRatio();
    const QPoint offset = native - origin;
    return origin + QPoint(qRound(offset.x() / factor), qRound(offset.y() / factor));
}

QMargins ToDeviceIndependent(QMargins native, const QWindow& window) {
    const qreal factor = window.devicePixelRatio();
    return {qRound(native.left() / factor), qRound(native.top() / factor),
            qRound(native.right() / factor), qRound(native.bottom() / factor)};
}

// The margins that the frame of `window` (created, hidden) will have.
QMargins ExpectedFrameMargins(const QWindow& window) {
    if (!OnX11()) return window.frameMargins();
    return ToDeviceIndependent(RequestX11FrameExtents(window).value_or(QMargins()), window);
}

// Puts the client area where a frame with `margins` around it is centred on
// the primary screen. Qt asks the window manager to keep the client area of
// a window placed after its creation where it is (static gravity), and the
// manager builds the frame around it.
void PlaceCentred(QWidget& window, QMargins margins) {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QPoint frame = CentredOnScreen(window.size().grownBy(margins), screen);
    window.setGeometry(QRect(frame + QPoint(margins.left(), margins.top()), window.size()));
}

// Watches the X events of a centred window until the window manager has
// framed it; then, if the frame's margins are not those it was centred with
// (the manager could not tell them in advance), centres it again, once.
class FrameCheck : public QObject, public QAbstractNativeEventFilter {
public:
    FrameCheck(QWidget& window, QMargins used)
        : QObject(&window), window_(&window), used_(used), placed_(window.geometry().topLeft()) {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~FrameCheck() override { QCoreApplication::instance()->removeNativeEventFilter(this); }
    FrameCheck(const FrameCheck&) = delete;
    FrameCheck& operator=(const FrameCheck&) = delete;

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (window_ && window_->windowHandle() != nullptr &&
            IsX11FramingEvent(type, message, *window_->windowHandle())) {
            // After Qt has handled the event itself.
            QMetaObject::invokeMethod(this, &FrameCheck::Check, Qt::QueuedConnection);
        }
        return false;
    }

private:
    void Check() {
        if (!window_ || window_->windowHandle() == nullptr) return deleteLater();
        const std::optional<X11Frame> frame = ReadX11Frame(*window_->windowHandle());
        if (!frame || !frame->framed) return;
        const QMargins margins = ToDeviceIndependent(frame->margins, *window_->windowHandle());
        // Nobody has moved the window in the meantime: its client area is
        // still where it was placed.
        if (margins != used_ && window_->geometry().topLeft() == placed_) {
            PlaceCentred(*window_, margins);
        }
        deleteLater();
    }

    QPointer<QWidget> window_;
    QMargins used_;
    QPoint placed_;  // the client area's corner
};

}  // namespace

QPoint OuterFramePosition(const QWidget& window) {
    const QWindow* handle = window.windowHandle();
    if (handle != nullptr && handle->handle() != nullptr) {
        if (const std::optional<X11Frame> frame = ReadX11Frame(*handle)) {
            const QPoint corner =
                frame->client - QPoint(frame->margins.left(), frame->margins.top());
            return ToDeviceIndependent(corner, *handle);
        }
    }
    return window.pos();
}

QPoint CentredOnScreen(QSize outer, QRect screen) {
    const auto half = [](int free) { return free > 0 ? free / 2 : 0; };
    return {screen.x() + half(screen.width() - outer.width()),
            screen.y() + half(screen.height() - outer.height())};
}

void CentreOuterFrame(QWidget& window) {
    window.winId();  // the platform window, still hidden, to ask about its frame
    const QMargins margins = ExpectedFrameMargins(*window.windowHandle());
    PlaceCentred(window, margins);
    if (OnX11()) new FrameCheck(window, margins);
}
