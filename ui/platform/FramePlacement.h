// Where the window's outer frame (title bar and border included) lies on the
// screen, and the centring of that frame on the primary screen. Positions are
// in Qt's device-independent pixels, the window's own coordinates.
#pragma once

#include <QMargins>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <optional>

#include "X11Frame.h"

class QWidget;

// The top-left corner of a window's outer frame as the program keeps it (for
// the settings file). The X server holds a window's position in 16 signed
// bits: a corner beyond that range is shown at the nearest place the server
// can hold, never wrapped round to the other side, and stands unchanged for
// the window's place for as long as the window stays where it first
// appeared. While the window is minimised, the server's frame is not the
// window's place: the place last seen while it was shown stands for it.
class OuterFramePlace final : public QObject {
public:
    // Keeps the place of `window`, to which it belongs.
    explicit OuterFramePlace(QWidget& window);

    // Puts the outer frame's corner at `corner` (the nearest that X holds),
    // before the window is shown.
    void MoveTo(QPoint corner);

    // Centres the window (not yet shown) by its outer frame on the primary
    // screen (CentreOuterFrame). Its place is then where its frame is.
    void Centre();

    // The outer frame's corner at this moment. Under X it is read from the X
    // server, so that it is the frame's corner whatever the window manager
    // has or has not done yet; elsewhere it is Qt's.
    QPoint Position() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The frame's corner on the screen, or the last one seen while the window
    // was shown if it is minimised.
    QPoint ScreenPosition() const;
    // The frame as the X server has it; none elsewhere or before the window
    // exists on the screen.
    std::optional<X11Frame> ReadFrame() const;
    // The centred frame's corner while the window has stayed centred.
    std::optional<QPoint> CentredPlace() const;

    QWidget& window_;
    QPoint asked_;                     // the corner last given to MoveTo
    QPoint shown_;                     // where it was put
    std::optional<QPoint> appeared_;   // the frame's corner at the first paint
    std::optional<QPoint> lastSeen_;   // at the last move, while not minimised
    std::optional<QPoint> centredAt_;  // the client area's corner when centred
};

// Centres `window` (not yet shown) by its outer frame on the primary screen.
// The frame's margins are asked of the platform before the window is shown,
// so that it appears in its place at once; under X, where a window manager
// may be unable to tell them in advance, the window is centred again once,
// as soon as its real frame is known, if that frame differs.
void CentreOuterFrame(QWidget& window);
