#include "ButtonPictures.h"

#include <cstdint>
#include <cstdio>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

// The bitmaps as the other window carries them.
#include "pictures/clear_all.xpm"
#include "pictures/close.xpm"
#include "pictures/icon.xpm"
#include "pictures/round_all.xpm"
#include "pictures/tick.xpm"

namespace quovara::win32 {

namespace {

// Pixels as 0xAARRGGBB, row by row from the top, alpha 0 where transparent.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};

constexpr std::uint32_t kOpaque = 0xFF000000u;

// Reads an XPM of one character per pixel with "c #RRGGBB" or "c None"
// colours; `columns` keeps the leftmost ones (the tick's normal look).
Picture FromXpm(const char* const* xpm, int columns = 0) {
    int width = 0, height = 0, colours = 0, perPixel = 0;
    if (std::sscanf(xpm[0], "%d %d %d %d", &width, &height, &colours, &perPixel) != 4 ||
        perPixel != 1) {
        throw std::logic_error("a built-in picture is not a one-character XPM");
    }
    std::map<char, std::uint32_t> colour;
    for (int i = 1; i <= colours; ++i) {
        const std::string line = xpm[i];
        const std::size_t hash = line.find('#');
        colour[line[0]] = hash == std::string::npos
                              ? 0u
                              : kOpaque | std::stoul(line.substr(hash + 1), nullptr, 16);
    }
    Picture picture{columns > 0 ? columns : width, height, {}};
    for (int row = 0; row < height; ++row) {
        const char* line = xpm[1 + colours + row];
        for (int column = 0; column < picture.width; ++column) {
            picture.pixels.push_back(colour[line[column]]);
        }
    }
    return picture;
}

// The colour of the bottom-left pixel, wherever it stands, made transparent.
Picture WithBottomLeftTransparent(Picture picture) {
    const std::uint32_t key = picture.pixels[picture.pixels.size() - picture.width];
    for (std::uint32_t& pixel : picture.pixels) {
        if (pixel == key) pixel = 0;
    }
    return picture;
}

Picture ButtonBitmap(form::ButtonPicture picture) {
    switch (picture) {
        case form::ButtonPicture::Tick:
            return WithBottomLeftTransparent(FromXpm(tick_xpm, 16));
        case form::ButtonPicture::RoundAll:
            return WithBottomLeftTransparent(FromXpm(round_all_xpm));
        case form::ButtonPicture::Close:
            return WithBottomLeftTransparent(FromXpm(close_xpm));
        case form::ButtonPicture::ClearAll:
            return WithBottomLeftTransparent(FromXpm(clear_all_xpm));
        case form::ButtonPicture::None:
            break;
    }
    throw std::logic_error("a button without a picture has no bitmap");
}

// A top-down 32-bit bitmap with premultiplied alpha, each pixel `zoom`
// screen pixels square.
HBITMAP ZoomedBitmap(const Picture& picture, int zoom) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = picture.width * zoom;
    info.bmiHeader.biHeight = -picture.height * zoom;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    auto* out = static_cast<std::uint32_t*>(bits);
    const int outWidth = picture.width * zoom;
    for (int y = 0; y < picture.height * zoom; ++y) {
        for (int x = 0; x < outWidth; ++x) {
            const std::uint32_t pixel =
                picture.pixels[static_cast<std::size_t>(y / zoom * picture.width + x / zoom)];
            out[y * outWidth + x] = (pixel & kOpaque) != 0 ? pixel : 0u;
        }
    }
    return bitmap;
}

}  // namespace

HIMAGELIST ButtonPictureList(form::ButtonPicture which, int zoom) {
    const Picture picture = ButtonBitmap(which);
    HIMAGELIST list =
        ImageList_Create(picture.width * zoom, picture.height * zoom, ILC_COLOR32, 1, 0);
    HBITMAP bitmap = ZoomedBitmap(picture, zoom);
    ImageList_Add(list, bitmap, nullptr);
    DeleteObject(bitmap);
    return list;
}

HICON ApplicationIcon(int zoom) {
    const Picture picture = FromXpm(quovara_icon_xpm);
    ICONINFO info{};
    info.fIcon = TRUE;
    info.hbmColor = ZoomedBitmap(picture, zoom);
    // The alpha channel decides; the mask lets every pixel through.
    const int width = picture.width * zoom, height = picture.height * zoom;
    const std::vector<unsigned char> clear(
        static_cast<std::size_t>((width + 15) / 16 * 2 * height));
    info.hbmMask = CreateBitmap(width, height, 1, 1, clear.data());
    HICON icon = CreateIconIndirect(&info);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    return icon;
}

}  // namespace quovara::win32
