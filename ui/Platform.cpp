#include "Platform.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <cstring>

namespace {

// Qt reads the platform from this variable, or from the argument after
// -platform (also spelt --platform); either is the user's choice.
constexpr const char* kPlatformVariable = "QT_QPA_PLATFORM";
// X first, so that a Wayland session runs the window through XWayland; if
// the X server cannot be reached, Qt goes on to the next in the list. (The
// arguments are handed over as char*, as argv holds them.)
char kPlatformOption[] = "-platform";
char kXBeforeWayland[] = "xcb;wayland";

bool NamesPlatform(const char* argument) {
    return std::strcmp(argument, "-platform") == 0 || std::strcmp(argument, "--platform") == 0;
}

bool UserChosePlatform(int argc, const char* const* argv) {
    if (!qEnvironmentVariableIsEmpty(kPlatformVariable)) return true;
    for (int i = 1; i < argc; ++i) {
        if (NamesPlatform(argv[i])) return true;
    }
    return false;
}

bool XDisplayAvailable() { return !qEnvironmentVariableIsEmpty("DISPLAY"); }

// How long a compositor may take to answer a maximise request before the
// window counts it as refused.
constexpr int kAnswerWaitMs = 1000;

}  // namespace

// --- The platform choice ------------------------------------------------

ApplicationArguments::ApplicationArguments(int argc, char** argv)
    : arguments_(argv, argv + argc), argc_(argc) {
    if (!UserChosePlatform(argc, argv) && XDisplayAvailable()) {
        // Right after the program's name, where Qt looks for its options.
        const auto afterName = arguments_.begin() + (argc > 0 ? 1 : 0);
        arguments_.insert(afterName, {kPlatformOption, kXBeforeWayland});
        argc_ += 2;
    }
    arguments_.push_back(nullptr);
}

bool PlatformPlacesWindows() {
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

// --- The position the settings file keeps -----------------------------------

SettingsWindowView::SettingsWindowView(quovara::SettingsWindow& window, QPoint designedPosition)
    : window_(window), givenPosition_(designedPosition) {}

std::string SettingsWindowView::text(quovara::Field field) const { return window_.text(field); }

void SettingsWindowView::setText(quovara::Field field, const std::string& text) {
    window_.setText(field, text);
}

quovara::ByteType SettingsWindowView::byteType() const { return window_.byteType(); }

void SettingsWindowView::selectUnit(quovara::ByteType unit) { window_.selectUnit(unit); }

bool SettingsWindowView::option(quovara::Option option) const { return window_.option(option); }

void SettingsWindowView::setOption(quovara::Option option, bool on) {
    window_.setOption(option, on);
}

void SettingsWindowView::beep() { window_.beep(); }

int SettingsWindowView::left() const {
    return PlatformPlacesWindows() ? window_.left() : givenPosition_.x();
}

int SettingsWindowView::top() const {
    return PlatformPlacesWindows() ? window_.top() : givenPosition_.y();
}

void SettingsWindowView::setLeft(int left) {
    givenPosition_.setX(left);
    window_.setLeft(left);
}

void SettingsWindowView::setTop(int top) {
    givenPosition_.setY(top);
    window_.setTop(top);
}

void SettingsWindowView::centreAtFirstShow() { window_.centreAtFirstShow(); }

// --- Maximising on native Wayland --------------------------------------------

void MaximiseGuard::Install(QWidget* window) {
    if (!PlatformPlacesWindows()) new MaximiseGuard(window);
}

MaximiseGuard::MaximiseGuard(QWidget* window) : QObject(window), window_(window) {
    unansweredRequest_.setSingleShot(true);
    unansweredRequest_.setInterval(kAnswerWaitMs);
    connect(&unansweredRequest_, &QTimer::timeout, this, [this] {
        if (!window_->isMaximized()) RestoreFixedSize();
    });
    window_->installEventFilter(this);
}

// The title bar asks the platform window directly; its state signal comes
// at once, before the compositor has answered.
void MaximiseGuard::WatchWindowStates() {
    if (QWindow* handle = window_->windowHandle()) {
        connect(handle, &QWindow::windowStateChanged, this, &MaximiseGuard::LetCompositorSize,
                Qt::UniqueConnection);
    }
}

// The compositor's maximised size must be taken, or it ends the connection
// at the window's next frame.
void MaximiseGuard::LetCompositorSize(Qt::WindowState state) {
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
void MaximiseGuard::ReturnToNormalState() {
    returnRequested_ = true;
    QTimer::singleShot(0, this, [this] {
        if (QWindow* handle = window_->windowHandle()) {
            handle->setWindowStates(handle->windowStates() & ~Qt::WindowMaximized);
        }
    });
}

void MaximiseGuard::RestoreFixedSize() {
    if (!sizeLifted_) return;
    sizeLifted_ = false;
    unansweredRequest_.stop();
    window_->setFixedSize(fixedSize_);
}

bool MaximiseGuard::eventFilter(QObject* watched, QEvent* event) {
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
