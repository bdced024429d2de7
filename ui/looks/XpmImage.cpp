/*
 * Lends a heap-held pixel vector to a QImage, whose cleanup function deletes the vector once the
 * last image sharing it is gone.
 */
#include "XpmImage.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace {

using Pixels = std::vector<std::uint32_t>;

void ReleasePixels(void* pixels) { delete static_cast<Pixels*>(pixels); }

}  // namespace

QImage XpmImage(quovara::form::XpmPicture picture) {
    auto pixels = std::make_unique<Pixels>(std::move(picture.pixels));
    // Through a const pointer QImage treats the buffer as read-only, so changing the image copies
    // the pixels first.
    const auto* bits = reinterpret_cast<const uchar*>(pixels->data());
    const qsizetype bytesPerLine = picture.width * qsizetype(sizeof(std::uint32_t));
    QImage image(bits, picture.width, picture.height, bytesPerLine, QImage::Format_ARGB32,
                 ReleasePixels, pixels.get());
    // A null image never took the pixels over.
    if (!image.isNull()) pixels.release();
    return image;
}
