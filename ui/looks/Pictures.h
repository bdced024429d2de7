// The button pictures and the application icon. The pictures are carried
// as 16-colour bitmaps (the form's, which the other window shows too), shown
// as they are on a screen of one device pixel per layout pixel, and as
// vector originals (SVG, looks/pictures) drawn at the screen's own pixel
// size on denser screens.
#pragma once

#include <QColor>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QSize>
#include <optional>

#include "layout.h"

// The pictures that the layout puts on its buttons.
using ButtonPicture = quovara::form::ButtonPicture;

// The picture's size in layout pixels: 16 x 16, the cross 20 x 20.
QSize PictureSize(ButtonPicture picture);

// The picture for a screen of the given device pixel ratio, on a button
// whose face has the colour `face`: the bitmap at ratio 1 (the colour of its
// bottom-left pixel transparent), the vector original drawn at the screen's
// pixel size above 1. Where the picture's outline stands out from the face
// by less than 3:1 (a dark face behind the navy arrow, say), a halo in white
// or black, whichever stands out more, rings it.
QPixmap ButtonPixmap(ButtonPicture picture, qreal devicePixelRatio, const QColor& face);

// The lowest contrast ratio (WCAG 2) between the face and the colour of a
// pixel on the picture's outline: an opaque pixel (alpha at least half) next
// to a transparent one or the image's edge.
double OutlineContrast(const QImage& picture, const QColor& face);

// The icon drawn into the program ("MAINICON", 32 x 32).
QIcon BuiltInApplicationIcon();
// The icon theme's icon of the application's id, else the built-in one;
// none where no icon theme has a file for the id (the built-in one stays).
std::optional<QIcon> ThemeApplicationIcon();
