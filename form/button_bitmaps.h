// The bitmaps that every window shows at one device pixel per layout pixel:
// the buttons' pictures and the application icon, as the window has always
// drawn them, read from the XPM pictures carried in the program.
#pragma once

#include "layout.h"
#include "xpm_picture.h"

namespace quovara::form {

// The button's picture: the colour of its bottom-left pixel transparent, so
// that the button's face shows through it, and of the tick only its first
// image, the normal look. Throws std::invalid_argument for None.
XpmPicture ButtonBitmap(ButtonPicture picture);

// The application icon ("MAINICON", 32 x 32), with its own transparency.
XpmPicture ApplicationIconBitmap();

}  // namespace quovara::form
