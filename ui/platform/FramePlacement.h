// Where the window's outer frame (title bar and border included) lies on the
// screen, and the centring of that frame on the primary screen. Positions are
// in Qt's device-independent pixels, the window's own coordinates.
#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// The top-left corner of `window`'s outer frame at this moment. Under X it is
// read from the X server, so that it is the frame's corner whatever the
// window manager has or has not done yet; elsewhere it is Qt's.
QPoint OuterFramePosition(const QWidget& window);

// The top-left corner that centres an outer frame of size `outer` on
// `screen`: half the free room on each axis, rounded down, and the screen's
// edge when the frame is larger than the screen.
QPoint CentredOnScreen(QSize outer, QRect screen);

// Centres `window` (not yet shown) by its outer frame on the primary screen.
// The frame's margins are asked of the platform before the window is shown,
// so that it appears in its place at once; under X, where a window manager
// may be unable to tell them in advance, the window is centred again once,
// as soon as its real frame is known, if that frame differs.
void CentreOuterFrame(QWidget& window);
