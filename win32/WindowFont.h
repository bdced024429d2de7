// The window's font for a screen's density, and the scale of the layout that
// goes with it. The layout was drawn for "MS Sans Serif" with an 11-pixel
// character height at 96 dots per inch, whose text is 13 pixels high. In
// that face every measure scales by the font's text height over 13; on a
// denser screen, where Tahoma stands in, by the density over 96, the font
// being fitted to the captions in the scaled labels.
#pragma once

#include <windows.h>

namespace quovara::win32 {

class WindowFont {
public:
    // The font for a screen of `dotsPerInch`: the designed face at 96, its
    // scalable successor Tahoma above (the designed face has bitmap strikes
    // only, which would not grow with the layout), at the largest size from
    // the layout's down at which every caption fits its label as the layout
    // will measure it.
    explicit WindowFont(unsigned dotsPerInch);
    ~WindowFont();
    WindowFont(const WindowFont&) = delete;
    WindowFont& operator=(const WindowFont&) = delete;

    HFONT handle() const { return font_; }
    int textHeight() const { return textHeight_; }
    // A layout measure in the screen's pixels, for this font.
    int scaled(int layoutPixels) const;
    // Whole screen pixels per layout pixel, at least one: the bitmaps'
    // enlargement.
    int wholeZoom() const;

private:
    int scaledFor(int layoutPixels, int textHeight) const;

    unsigned dotsPerInch_;
    bool designedFace_;
    HFONT font_ = nullptr;
    int textHeight_ = 0;
};

}  // namespace quovara::win32
