/*
 * Builds a scalable font from a preference list of families and, on request, shrinks it pixel by
 * pixel until four label captions fit. Each candidate size goes through ScalableFont, which
 * registers the first family before naming it, and is then measured against the labels' current
 * sizes and texts.
 */
#include "ScalableFont.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QStringList>

namespace {

const QString kScalableFamily = QStringLiteral("Tahoma");
const QStringList kStandInFamilies = {QStringLiteral("Arial"), QStringLiteral("Liberation Sans"),
                                      QStringLiteral("Nimbus Sans"), QStringLiteral("Helvetica")};
constexpr int kSmallestPixelSize = 6;

// fonts-wine installs Tahoma outside fontconfig's folders, like "MS Sans
// Serif": it is added by file when the font database does not list it.
void AddScalableFamily() {
    static const bool added = [] {
        if (QFontDatabase::families().contains(kScalableFamily, Qt::CaseInsensitive)) return true;
        return QFontDatabase::addApplicationFont(
                   QStringLiteral(QUOVARA_FONTS_WINE_DIR "/tahoma.ttf")) >= 0;
    }();
    Q_UNUSED(added);
}

bool CaptionsFit(const QFont& font, const std::array<const QLabel*, 4>& labels) {
    const QFontMetrics metrics(font);
    for (const QLabel* label : labels) {
        // An exact fit passes: an advance of 40 fits a label 40 wide, 41 doesn't.
        if (metrics.horizontalAdvance(label->text()) > label->width() ||
            metrics.height() > label->height()) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool OnHighDensityScreen() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr && screen->devicePixelRatio() > 1.0;
}

QFont ScalableFont(int pixelSize) {
    AddScalableFamily();
    QFont font;
    font.setFamilies(QStringList{kScalableFamily} + kStandInFamilies);
    font.setPixelSize(pixelSize);
    return font;
}

QFont FittedScalableFont(int pixelSize, const std::array<const QLabel*, 4>& labels) {
    for (int size = pixelSize; size >= kSmallestPixelSize; --size) {
        QFont font = ScalableFont(size);
        if (CaptionsFit(font, labels)) return font;
    }
    // Nothing fitted down to 6, or `pixelSize` was already below 6: the requested size is returned
    // unshrunk, so captions may be cut.
    return ScalableFont(pixelSize);
}
