#include "Pictures.h"

#include <QBitmap>
#include <QColor>
#include <QImage>

#include "pictures/clear_all.xpm"
#include "pictures/close.xpm"
#include "pictures/icon.xpm"
#include "pictures/round_all.xpm"
#include "pictures/tick.xpm"

namespace {

// A button picture is drawn with the colour of its bottom-left pixel as the
// transparent one, so that the button's face shows through it.
QPixmap WithBottomLeftColourTransparent(QPixmap picture) {
    const QColor key = picture.toImage().pixelColor(0, picture.height() - 1);
    picture.setMask(picture.createMaskFromColor(key, Qt::MaskInColor));
    return picture;
}

}  // namespace

QPixmap TickPicture() {
    constexpr int kImageSize = 16;
    const QPixmap both(tick_xpm);
    return WithBottomLeftColourTransparent(both.copy(0, 0, kImageSize, kImageSize));
}

QPixmap RoundAllPicture() { return WithBottomLeftColourTransparent(QPixmap(round_all_xpm)); }

QPixmap ClosePicture() { return WithBottomLeftColourTransparent(QPixmap(close_xpm)); }

QPixmap ClearAllPicture() { return WithBottomLeftColourTransparent(QPixmap(clear_all_xpm)); }

// An installed Quovara finds its icon, in every size, in the desktop's icon
// theme under the application's id; a copy run from anywhere else shows the
// built-in one, which carries its own transparency (the XPM colour "None").
QIcon ApplicationIcon() {
    return QIcon::fromTheme(QStringLiteral(QUOVARA_APP_ID), QIcon(QPixmap(quovara_icon_xpm)));
}
