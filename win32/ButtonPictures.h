// The button pictures and the window's icon: the form's bitmaps, which the
// other window shows too, enlarged by whole pixels on dense screens.
#pragma once

// windows.h first: the other system headers build on it.
// clang-format off
#include <windows.h>
#include <commctrl.h>
// clang-format on

#include "layout.h"

namespace quovara::win32 {

// An image list holding the picture, `zoom` screen pixels per bitmap pixel,
// the colour of its bottom-left pixel transparent; the caller destroys it.
HIMAGELIST ButtonPictureList(form::ButtonPicture picture, int zoom);

// The application icon ("MAINICON", 32 x 32) at `zoom`; the caller destroys it.
HICON ApplicationIcon(int zoom);

}  // namespace quovara::win32
