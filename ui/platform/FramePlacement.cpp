#include "FramePlacement.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "X11Frame.h"
#include "screen_place.h"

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

// The X protocol holds a window's position in 16 signed bits.
constexpr int kLowestXPosition = std::numeric_limits<int16_t>::min();
constexpr int kHighestXPosition = std::numeric_limits<int16_t>::max();

// The nearest place to `v` (device-independent, on an axis whose screen
// starts at `origin`) that the X server can hold at the scale `factor`.
int WithinXRange(int v, int origin, qreal factor) {
    const int lowest = origin + int(std::ceil((kLowestXPosition - origin) / factor));
    const int highest = origin + int(std::floor((kHighestXPosition - origin) / factor));
    return std::clamp(v, lowest, highest);
}

QPoint WithinXRange(QPoint corner, const QWidget& window) {
    const QPoint origin = window.screen()->geometry().topLeft();
    const qreal factor = window.devicePixelRatioF();
    return {WithinXRange(corner.x(), origin.x(), factor),
            WithinXRange(corner.y(), origin.y(), factor)};
}

// The outer frame's top-left corner.
QPoint FrameCorner(const X11Frame& frame, const QWindow& window) {
    const QPoint corner = frame.client - QPoint(frame.margins.left(), frame.margins.top());
    return ToDeviceIndependent(corner, window);
}

// The margins that the frame of `window` (created, hidden) will have.
QMargins ExpectedFrameMargins(const QWindow& window) {
    if (!OnX11()) return window.frameMargins();
    return ToDeviceIndependent(RequestX11FrameExtents(window).value_or(QMargins()), window);
}

// The corner of an outer frame of `margins` around a client area of `size`
// centred on the primary screen.
QPoint CentredFrameCorner(QSize size, QMargins margins) {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QSize outer = size.grownBy(margins);
    const quovara::ScreenPoint frame = quovara::CentredOnScreen(
        {outer.width(), outer.height()}, {screen.x(), screen.y(), screen.width(), screen.height()});
    return {frame.x, frame.y};
}

QPoint CentredClientCorner(QSize size, QMargins margins) {
    return CentredFrameCorner(size, margins) + QPoint(margins.left(), margins.top());
}

// Puts the client area where a frame with `margins` around it is centred on
// the primary screen. Qt asks the window manager to keep the client area of
// a window placed after its creation where it is (static gravity), and the
// manager builds the frame around it.
void PlaceCentred(QWidget& window, QMargins margins) {
    window.setGeometry(QRect(CentredClientCorner(window.size(), margins), window.size()));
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

OuterFramePlace::OuterFramePlace(QWidget& window)
    : QObject(&window), window_(window), asked_(window.pos()), shown_(asked_) {
    window.installEventFilter(this);
}

void OuterFramePlace::MoveTo(QPoint corner) {
    asked_ = corner;
    shown_ = OnX11() ? WithinXRange(corner, window_) : corner;
    appeared_.reset();
    centredAt_.reset();
    window_.move(shown_);
}

void OuterFramePlace::Centre() {
    asked_ = shown_;
    CentreOuterFrame(window_);
    centredAt_ = window_.geometry().topLeft();
}

QPoint OuterFramePlace::Position() const {
    if (const std::optional<QPoint> centred = CentredPlace()) return *centred;
    const QPoint current = ScreenPosition();
    if (asked_ != shown_ && current == appeared_.value_or(shown_)) return asked_;
    return current;
}

// A window centred before its frame was known is centred again once the
// window manager has framed it, but the manager may frame it, and the
// window may close, before the second centring has run or been carried out.
// While the client area is still where either centring puts it, the window's
// place is the centred one for the frame it has.
std::optional<QPoint> OuterFramePlace::CentredPlace() const {
    if (!centredAt_) return std::nullopt;
    const std::optional<X11Frame> frame = ReadFrame();
    if (!frame || !frame->framed || frame->iconic) return std::nullopt;
    const QWindow& handle = *window_.windowHandle();
    const QMargins margins = ToDeviceIndependent(frame->margins, handle);
    const QPoint client = ToDeviceIndependent(frame->client, handle);
    if (client != *centredAt_ && client != CentredClientCorner(window_.size(), margins)) {
        return std::nullopt;  // moved since
    }
    return CentredFrameCorner(window_.size(), margins);
}

QPoint OuterFramePlace::ScreenPosition() const {
    if (const std::optional<X11Frame> frame = ReadFrame()) {
        // Minimised before any move was seen: still where it was put.
        if (frame->iconic) return lastSeen_.value_or(appeared_.value_or(shown_));
        return FrameCorner(*frame, *window_.windowHandle());
    }
    return window_.pos();
}

std::optional<X11Frame> OuterFramePlace::ReadFrame() const {
    const QWindow* handle = window_.windowHandle();
    if (handle == nullptr || handle->handle() == nullptr) return std::nullopt;
    return ReadX11Frame(*handle);
}

// The window manager tells the window of every move of its frame (ICCCM),
// but not of the frame's trips while it minimises or restores the window.
// The first paint comes once the window is on the screen, after a manager
// has placed it by its own rules (openbox keeps part of every window on the
// screen, for one).
bool OuterFramePlace::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &window_) return false;
    const bool firstPaint = event->type() == QEvent::Paint && !appeared_;
    if (event->type() != QEvent::Move && !firstPaint) return false;
    if (const std::optional<X11Frame> frame = ReadFrame(); frame && !frame->iconic) {
        lastSeen_ = FrameCorner(*frame, *window_.windowHandle());
        if (firstPaint) appeared_ = lastSeen_;
    }
    return false;
}

void CentreOuterFrame(QWidget& window) {
    window.winId();  // the platform window, still hidden, to ask about its frame
    const QMargins margins = ExpectedFrameMargins(*window.windowHandle());
    PlaceCentred(window, margins);
    if (OnX11()) new FrameCheck(window, margins);
}
