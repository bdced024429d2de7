// The window's font for a screen's density, and the scale of the layout that
// goes with it. The layout was drawn for "MS Sans Serif" with an 11-pixel
// character height at 96 dots per inch, whose text is 13 pixels high; every
// measure scales by the chosen font's text height over that.
#pragma once

#include <windows.h>

namespace quovara::win32 {

class WindowFont {
public:
    // The font for a screen of `dotsPerInch`: the designed face at 96, its
    // scalable successor Tahoma above (the designed face has bitmap strikes
    // only), at the largest size from the layout's down at which every
    // caption fits its label as the layout will measure it.
    explicit WindowFont(unsigned dotsPerInch);
    ~WindowFont();
    WindowFont(const WindowFont&) = delete;
    WindowFont& operator=(const WindowFont&) = delete;

    HFONT handle() const { return font_; }
    // The height of the font's text, which every layout measure scales by.
    int textHeight() const { return textHeight_; }
    // A layout measure in this font's pixels.
    int scaled(int layoutPixels) const;

private:
    HFONT font_ = nullptr;
    int textHeight_ = 0;
};

}  // namespace quovara::win32
