// Keeping a top-level window above all others ("Always on top"), and leaving
// that band for as long as a modal box is shown, which a top-most window
// would hide under some window managers.
#pragma once

class QWidget;

// Whether `window` is (or, before it is shown, will be) top-most.
bool IsStayingOnTop(const QWidget& window);

// Makes `window` top-most or lifts it out of that band, keeping its place
// and the focus.
void SetStayOnTop(QWidget& window, bool on);

// While it lives, a shown top-most window is not top-most; it is again
// afterwards. Does nothing for no window, a window not on screen yet, or one
// that is not top-most.
class TopMostPause {
public:
    explicit TopMostPause(QWidget* window);
    ~TopMostPause();
    TopMostPause(const TopMostPause&) = delete;
    TopMostPause& operator=(const TopMostPause&) = delete;

private:
    QWidget* paused_;
};
