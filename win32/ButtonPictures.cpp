#include "ButtonPictures.h"

#include <cstdint>
#include <vector>

#include "button_bitmaps.h"

namespace quovara::win32 {

namespace {

using form::XpmPicture;

// A top-down 32-bit bitmap with premultiplied alpha, each pixel `zoom`
// screen pixels square. A picture's pixels are opaque or wholly clear (0),
// which premultiplied alpha leaves as they are.
HBITMAP ZoomedBitmap(const XpmPicture& picture, int zoom) {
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
            out[y * outWidth + x] = picture.pixel(x / zoom, y / zoom);
        }
    }
    return bitmap;
}

}  // namespace

HIMAGELIST ButtonPictureList(form::ButtonPicture which, int zoom) {
    const XpmPicture picture = form::ButtonBitmap(which);
    HIMAGELIST list =
        ImageList_Create(picture.width * zoom, picture.height * zoom, ILC_COLOR32, 1, 0);
    HBITMAP bitmap = ZoomedBitmap(picture, zoom);
    ImageList_Add(list, bitmap, nullptr);
    DeleteObject(bitmap);
    return list;
}

HICON ApplicationIcon(int zoom) {
    const XpmPicture picture = form::ApplicationIconBitmap();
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
