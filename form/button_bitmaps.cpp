#include "button_bitmaps.h"

#include <stdexcept>

#include "pictures/clear_all.xpm"
#include "pictures/close.xpm"
#include "pictures/icon.xpm"
#include "pictures/round_all.xpm"
#include "pictures/tick.xpm"

namespace quovara::form {

namespace {

// The square at the picture's left: the tick's bitmap holds two images side
// by side, the normal look and the disabled look, and no button is ever
// disabled.
XpmPicture FirstImage(const XpmPicture& both) {
    XpmPicture first{both.height, both.height, {}};
    for (int y = 0; y < both.height; ++y) {
        for (int x = 0; x < first.width; ++x) first.pixels.push_back(both.pixel(x, y));
    }
    return first;
}

// Every pixel of the bottom-left pixel's colour, wherever it stands, made
// transparent.
XpmPicture WithBottomLeftColourTransparent(XpmPicture picture) {
    const std::uint32_t key = picture.pixel(0, picture.height - 1);
    for (std::uint32_t& pixel : picture.pixels) {
        if (pixel == key) pixel = 0;
    }
    return picture;
}

XpmPicture Bitmap(ButtonPicture picture) {
    switch (picture) {
        case ButtonPicture::Tick:
            return FirstImage(PictureFromXpm(tick_xpm));
        case ButtonPicture::RoundAll:
            return PictureFromXpm(round_all_xpm);
        case ButtonPicture::Close:
            return PictureFromXpm(close_xpm);
        case ButtonPicture::ClearAll:
            return PictureFromXpm(clear_all_xpm);
        case ButtonPicture::None:
            break;
    }
    throw std::invalid_argument("a button without a picture has no bitmap");
}

}  // namespace

XpmPicture ButtonBitmap(ButtonPicture picture) {
    return WithBottomLeftColourTransparent(Bitmap(picture));
}

XpmPicture ApplicationIconBitmap() { return PictureFromXpm(quovara_icon_xpm); }

}  // namespace quovara::form
