// The window's font on a screen of high density. "MS Sans Serif" has bitmap
// strikes only: where Qt draws more than one device pixel per layout pixel,
// its glyphs stay at their 1x size while their places scale, and the text
// comes out tiny and letter-spaced. There the window takes a scalable font
// instead, sized to the layout, which keeps its own measures (Qt scales them
// by the ratio).
#pragma once

#include <QFont>
#include <array>

class QLabel;

// Whether the primary screen, where the window starts, has a device pixel
// ratio above 1 (QT_SCALE_FACTOR, QT_SCREEN_SCALE_FACTORS, Xft.dpi).
bool OnHighDensityScreen();

// The scalable families at `pixelSize` layout pixels: Wine's Tahoma (the
// face that succeeded "MS Sans Serif", of much the same metrics, installed
// with it by fonts-wine), then common sans-serif stand-ins.
QFont ScalableFont(int pixelSize);

// The scalable font at the largest size, from `pixelSize` down, at which
// each label's caption fits the label's width and height.
QFont FittedScalableFont(int pixelSize, const std::array<const QLabel*, 4>& labels);
