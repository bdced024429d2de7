// What depends on the windowing platform the program runs on: which one it
// picks when the user names none, whether that platform tells a window where
// it lies, and the guard that keeps Qt's own title bar on native Wayland from
// maximising the fixed-size window.
#pragma once

#include <QObject>
#include <QPoint>
#include <QSize>
#include <QTimer>
#include <vector>

#include "settings.h"

class QWidget;

// The program's arguments as the application object gets them. When the user
// has chosen no platform (no QT_QPA_PLATFORM, no -platform argument) and an
// X display is available, "-platform xcb;wayland" follows the program's name:
// the window runs on X (through XWayland in a Wayland session), and natively
// on Wayland only if the X server cannot be reached. Placement, stay-on-top
// and the saved position all rest on X. The environment is left untouched,
// so no process that the program starts inherits the choice.
class ApplicationArguments {
public:
    ApplicationArguments(int argc, char** argv);
    ApplicationArguments(const ApplicationArguments&) = delete;
    ApplicationArguments& operator=(const ApplicationArguments&) = delete;

    // For the application object, which keeps both and may remove the
    // arguments it understands.
    int& argc() { return argc_; }
    char** argv() { return arguments_.data(); }

private:
    std::vector<char*> arguments_;  // ends with a null pointer, as argv does
    int argc_;
};

// Whether the platform in use reports where a window lies and places it
// where asked. X does; native Wayland does neither, and Qt then reports a
// made-up place (the origin, less its own title bar).
bool PlatformPlacesWindows();

// The window as the settings procedures see it. Where the platform places
// windows it is the window itself; where it does not, the position last given
// to the window (by the settings file, or the layout's own) stands for the
// one it has, so that closing keeps the remembered place instead of storing
// one that the platform made up.
class SettingsWindowView final : public quovara::SettingsWindow {
public:
    SettingsWindowView(quovara::SettingsWindow& window, QPoint designedPosition);

    std::string text(quovara::Field field) const override;
    void setText(quovara::Field field, const std::string& text) override;
    quovara::ByteType byteType() const override;
    void selectUnit(quovara::ByteType unit) override;
    bool option(quovara::Option option) const override;
    void setOption(quovara::Option option, bool on) override;
    void beep() override;
    int left() const override;
    int top() const override;
    void setLeft(int left) override;
    void setTop(int top) override;
    void centreAtFirstShow() override;

private:
    quovara::SettingsWindow& window_;
    QPoint givenPosition_;
};

// Qt's title bar on native Wayland draws a maximise box even for a
// fixed-size window. A compositor that maximises the window anyway (weston
// does) then ends the connection as soon as the window keeps its size, and
// with it the program. While guarded, the window lets a maximise that its
// title bar asked for take the compositor's size for one frame and then
// returns to its own, normal state and fixed size. Does nothing on other
// platforms, whose window managers do not offer to maximise a fixed-size
// window.
class MaximiseGuard : public QObject {
    Q_OBJECT

public:
    // Guards `window` (a top-level widget of fixed size) on native Wayland;
    // the guard belongs to the window.
    static void Install(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit MaximiseGuard(QWidget* window);
    void WatchWindowStates();
    void LetCompositorSize(Qt::WindowState state);
    void ReturnToNormalState();
    void RestoreFixedSize();

    QWidget* window_;
    QSize fixedSize_;
    bool sizeLifted_ = false;
    bool returnRequested_ = false;
    // A compositor that refuses to maximise a fixed-size window sends no new
    // state; the size is fixed again once it has had time to answer.
    QTimer unansweredRequest_;
};
