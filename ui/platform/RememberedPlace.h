// The window's place as the settings file keeps it: the top-left corner of
// its outer frame. Where the platform places windows it is where the frame
// lies at the moment of asking (OuterFramePlace, which also keeps a place
// beyond the X server's range and the place of a minimised window). Where it
// does not (native Wayland), the place last given to the window (by the
// settings file, or the layout's own) stands for the one it has, so that
// closing keeps the remembered place instead of storing one that the
// platform made up.
#pragma once

#include <QPoint>

class OuterFramePlace;
class QWidget;

class RememberedPlace {
public:
    // The place of `window`, which starts at `designedPosition`.
    RememberedPlace(QWidget& window, QPoint designedPosition);

    int left() const;
    int top() const;
    // Moves the window's outer corner along one axis.
    void setLeft(int left);
    void setTop(int top);

    // Centres the window on the primary screen when it is first shown.
    void centreAtFirstShow() { centreAtFirstShow_ = true; }
    // For the window's setVisible: centres it before it appears, if asked.
    void beforeShow();

private:
    OuterFramePlace* framePlace_;  // belongs to the window
    QPoint givenPosition_;
    bool centreAtFirstShow_ = false;
};
