// Qt's title bar on native Wayland draws a maximise box even for a
// fixed-size window. A compositor that maximises the window anyway (weston
// does) then ends the connection as soon as the window keeps its size, and
// with it the program. While guarded, the window lets a maximise that its
// title bar asked for take the compositor's size for one frame and then
// returns to its own, normal state and fixed size. Does nothing on other
// platforms, whose window managers do not offer to maximise a fixed-size
// window.
#pragma once

#include <QObject>
#include <QSize>

class QWidget;

class WaylandMaximiseGuard : public QObject {
    Q_OBJECT

public:
    // Guards `window` (a top-level widget of fixed size) on native Wayland;
    // the guard belongs to the window.
    static void Install(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit WaylandMaximiseGuard(QWidget* window);
    void WatchWindowStates();
    void LetCompositorSize(Qt::WindowState state);
    void ReturnToNormalState();
    void TakeCompositorState(Qt::WindowStates states);
    void RestoreFixedSize();

    QWidget* window_;
    QSize fixedSize_;
    bool sizeLifted_ = false;
    bool returnRequested_ = false;
};
