// The button pictures and the application icon, carried in the program as
// XPM text (ui/pictures).
#pragma once

#include <QIcon>
#include <QPixmap>

// The first of the tick's two 16 x 16 images: its normal look (the second,
// the disabled look, is never needed since no button is ever disabled).
QPixmap TickPicture();
QPixmap RoundAllPicture();
QPixmap ClosePicture();
QPixmap ClearAllPicture();
// The icon theme's icon of the application's id, else the built-in one.
QIcon ApplicationIcon();
