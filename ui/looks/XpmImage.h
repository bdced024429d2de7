// The form's bitmaps (XPM pictures read without a toolkit) as Qt images.
#pragma once

#include <QImage>

#include "xpm_picture.h"

// An image over the picture's pixels (ARGB32, which holds them as they
// are), which it takes over rather than copies.
QImage XpmImage(quovara::form::XpmPicture picture);
