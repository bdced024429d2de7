// The window's pictures as XPM text, read into plain pixels that every
// window hands its toolkit. The reader takes the XPM of the program's own
// pictures: any number of characters per pixel, colours given by their "c"
// key as #RRGGBB or None (transparent). Anything else, a colour name
// included, is reported as a format error rather than guessed at.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "errors.h"

namespace quovara::form {

// Pixels as 0xAARRGGBB, row by row from the top; alpha 0xFF where the
// picture is opaque, the whole pixel 0 where it is transparent ("None").
struct XpmPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    std::uint32_t pixel(int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)];
    }
    friend bool operator==(const XpmPicture&, const XpmPicture&) = default;
};

// An XPM text that the reader cannot take; the message says what is wrong.
class XpmFormatError : public Exception {
public:
    using Exception::Exception;
};

// The picture of an XPM's strings, in their order (the values line, the
// colours, the pixel rows), as the array that an .xpm file declares.
XpmPicture PictureFromXpm(std::span<const char* const> lines);

}  // namespace quovara::form
