#include "Pictures.h"

#include <QBitmap>
#include <QImageReader>
#include <QPainter>
#include <QString>
#include <algorithm>
#include <cmath>

#include "ThemeIconFiles.h"

#include "pictures/clear_all.xpm"
#include "pictures/close.xpm"
#include "pictures/icon.xpm"
#include "pictures/round_all.xpm"
#include "pictures/tick.xpm"

namespace {

// What a picture's outline needs against the face: the contrast that
// WCAG 2 asks of graphics that carry meaning.
constexpr double kLeastOutlineContrast = 3.0;
constexpr int kOpaqueAlpha = 128;

// A button picture is drawn with the colour of its bottom-left pixel as the
// transparent one, so that the button's face shows through it.
QPixmap WithBottomLeftColourTransparent(QPixmap picture) {
    const QColor key = picture.toImage().pixelColor(0, picture.height() - 1);
    picture.setMask(picture.createMaskFromColor(key, Qt::MaskInColor));
    return picture;
}

QPixmap Bitmap(ButtonPicture picture) {
    switch (picture) {
        case ButtonPicture::Tick: {
            // The first of the bitmap's two images; the second, the disabled
            // look, is never needed since no button is ever disabled.
            constexpr int kImageSize = 16;
            const QPixmap both(tick_xpm);
            return WithBottomLeftColourTransparent(both.copy(0, 0, kImageSize, kImageSize));
        }
        case ButtonPicture::RoundAll:
            return WithBottomLeftColourTransparent(QPixmap(round_all_xpm));
        case ButtonPicture::Close:
            return WithBottomLeftColourTransparent(QPixmap(close_xpm));
        case ButtonPicture::ClearAll:
            return WithBottomLeftColourTransparent(QPixmap(clear_all_xpm));
        case ButtonPicture::None:
            break;
    }
    return {};
}

QString VectorOriginal(ButtonPicture picture) {
    switch (picture) {
        case ButtonPicture::Tick:
            return QStringLiteral(":/pictures/tick.svg");
        case ButtonPicture::RoundAll:
            return QStringLiteral(":/pictures/round_all.svg");
        case ButtonPicture::Close:
            return QStringLiteral(":/pictures/close.svg");
        case ButtonPicture::ClearAll:
            return QStringLiteral(":/pictures/clear_all.svg");
        case ButtonPicture::None:
            break;
    }
    return {};
}

// The vector original drawn at `pixels`, through Qt's SVG image plugin,
// which is loaded only here: a screen of ratio 1 never needs it. A null
// image when the plugin is missing.
QImage DrawnAtSize(ButtonPicture picture, QSize pixels) {
    QImageReader reader(VectorOriginal(picture));
    reader.setScaledSize(pixels);
    return reader.read();
}

double RelativeLuminance(QRgb colour) {
    const auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(qRed(colour)) + 0.7152 * linear(qGreen(colour)) +
           0.0722 * linear(qBlue(colour));
}

double ContrastRatio(QRgb a, QRgb b) {
    const double la = RelativeLuminance(a);
    const double lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

bool IsOpaque(const QImage& image, int x, int y) {
    return x >= 0 && y >= 0 && x < image.width() && y < image.height() &&
           qAlpha(image.pixel(x, y)) >= kOpaqueAlpha;
}

// Of white and black, the one that stands out more from `face`.
QColor HaloColour(const QColor& face) {
    return ContrastRatio(qRgb(255, 255, 255), face.rgb()) >=
                   ContrastRatio(qRgb(0, 0, 0), face.rgb())
               ? QColor(Qt::white)
               : QColor(Qt::black);
}

// `picture` over a ring `width` pixels wide around it, in `colour`.
QImage WithHalo(const QImage& picture, const QColor& colour, int width) {
    const QImage source = picture.convertToFormat(QImage::Format_ARGB32);
    QImage result(source.size(), QImage::Format_ARGB32);
    for (int y = 0; y < source.height(); ++y) {
        for (int x = 0; x < source.width(); ++x) {
            int alpha = 0;
            for (int dy = -width; dy <= width; ++dy) {
                for (int dx = -width; dx <= width; ++dx) {
                    const int sx = x + dx;
                    const int sy = y + dy;
                    if (sx < 0 || sy < 0 || sx >= source.width() || sy >= source.height()) continue;
                    alpha = std::max(alpha, qAlpha(source.pixel(sx, sy)));
                }
            }
            result.setPixel(x, y, qRgba(colour.red(), colour.green(), colour.blue(), alpha));
        }
    }
    QPainter painter(&result);
    painter.drawImage(0, 0, source);
    return result;
}

}  // namespace

QSize PictureSize(ButtonPicture picture) {
    return picture == ButtonPicture::Close ? QSize(20, 20) : QSize(16, 16);
}

double OutlineContrast(const QImage& picture, const QColor& face) {
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    double lowest = 21.0;  // black against white
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (!IsOpaque(image, x, y)) continue;
            const bool onOutline = !IsOpaque(image, x - 1, y) || !IsOpaque(image, x + 1, y) ||
                                   !IsOpaque(image, x, y - 1) || !IsOpaque(image, x, y + 1);
            if (onOutline) lowest = std::min(lowest, ContrastRatio(image.pixel(x, y), face.rgb()));
        }
    }
    return lowest;
}

QPixmap ButtonPixmap(ButtonPicture picture, qreal devicePixelRatio, const QColor& face) {
    QImage image;
    qreal ratio = 1.0;
    if (devicePixelRatio > 1.0) {
        const QSize size = PictureSize(picture);
        image = DrawnAtSize(picture, QSize(qRound(size.width() * devicePixelRatio),
                                           qRound(size.height() * devicePixelRatio)));
        ratio = devicePixelRatio;
    }
    if (image.isNull()) {
        const QPixmap bitmap = Bitmap(picture);
        if (OutlineContrast(bitmap.toImage(), face) >= kLeastOutlineContrast) return bitmap;
        image = bitmap.toImage();
        ratio = 1.0;
    }
    if (OutlineContrast(image, face) < kLeastOutlineContrast) {
        image = WithHalo(image, HaloColour(face), std::max(1, qRound(ratio)));
    }
    QPixmap pixmap = QPixmap::fromImage(image);
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

// An installed Quovara finds its icon, in every size, in the desktop's icon
// theme under the application's id; a copy run from anywhere else shows the
// built-in one, which carries its own transparency (the XPM colour "None").
QIcon BuiltInApplicationIcon() { return QIcon(QPixmap(quovara_icon_xpm)); }

// Qt's theme lookup runs only where a theme has the icon's file: for every
// copy that no theme knows, it would read the theme indexes to no end.
std::optional<QIcon> ThemeApplicationIcon() {
    const QString id = QStringLiteral(QUOVARA_APP_ID);
    if (!IconThemesHoldApplicationIcon(id)) return std::nullopt;
    return QIcon::fromTheme(id, BuiltInApplicationIcon());
}
