#include "WindowFont.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHash>
#include <QLabel>
#include <QScreen>
#include <QStringList>
#include <algorithm>

#include "layout.h"

namespace {

constexpr int kLayoutCharacterHeight = quovara::form::kWindow.fontCharacterHeight;
constexpr qreal kLayoutDotsPerInch = 96.0;
constexpr int kSmallestPixelSize = 6;

const QString kDesignedFamily =
    QString::fromUtf8(quovara::form::kWindow.fontFamily.data(),
                      static_cast<qsizetype>(quovara::form::kWindow.fontFamily.size()));
const QString kScalableFamily = QStringLiteral("Tahoma");
// Faces close to the designed one's metrics, tried in this order.
const QStringList kStandInFamilies = {QStringLiteral("Arial"), QStringLiteral("Liberation Sans"),
                                      QStringLiteral("Nimbus Sans"), QStringLiteral("Helvetica")};

bool Lists(const QStringList& families, const QString& family) {
    return families.contains(family, Qt::CaseInsensitive);
}

// The font database's id of the face in fonts-wine's file `file`, added once.
int AddedWineFace(const QString& file) {
    static QHash<QString, int> ids;
    auto id = ids.find(file);
    if (id == ids.end()) {
        id = ids.insert(file, QFontDatabase::addApplicationFont(
                                  QStringLiteral(QUOVARA_FONTS_WINE_DIR "/") + file));
    }
    return *id;
}

// Debian's fonts-wine installs its faces outside fontconfig's folders, so a
// face that the font database does not know is added by file. The family is
// looked up by name in the database's list, the name a QFont of that family
// is matched by first. hasFamily() would run the name through fontconfig's
// whole set of substitution rules each time, a noticeable part of the
// start-up, for an answer those rules (which keep a family asked for by name
// first) do not change.
bool HaveWineFace(const QString& family, const QString& file) {
    if (Lists(QFontDatabase::families(), family)) return true;
    const int id = AddedWineFace(file);
    return id >= 0 && Lists(QFontDatabase::applicationFontFamilies(id), family);
}

// Whether the primary screen, where the window starts, has a device pixel
// ratio above 1 (QT_SCALE_FACTOR, QT_SCREEN_SCALE_FACTORS, Xft.dpi).
bool OnHighDensityScreen() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr && screen->devicePixelRatio() > 1.0;
}

// The layout's character height at the primary screen's dots per inch.
int LayoutPixelSize() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const qreal dpi = screen != nullptr ? screen->logicalDotsPerInchY() : kLayoutDotsPerInch;
    return qRound(kLayoutCharacterHeight * dpi / kLayoutDotsPerInch);
}

}  // namespace

WindowFont::Kind WindowFont::ChooseKind() {
    if (OnHighDensityScreen()) {
        // Tahoma is wanted first; the stand-ins follow it when it is missing.
        HaveWineFace(kScalableFamily, QStringLiteral("tahoma.ttf"));
        return Kind::Scalable;
    }
    if (HaveWineFace(kDesignedFamily, QStringLiteral("ms_sans_serif.ttf"))) {
        return Kind::Designed;
    }
    return Kind::StandIn;
}

WindowFont::WindowFont() : kind_(ChooseKind()) {}

QFont WindowFont::atLayoutSize() const { return atPixelSize(LayoutPixelSize()); }

QFont WindowFont::fittedTo(const std::array<const QLabel*, 4>& captions) const {
    const int layoutSize = LayoutPixelSize();
    for (int size = layoutSize; size >= kSmallestPixelSize; --size) {
        const QFont font = atPixelSize(size);
        const QFontMetrics metrics(font);
        const int textHeight = metrics.height();
        const auto measure = [this, textHeight](int layoutPixels) {
            return scalesLayout() ? ScaledToTextHeight(layoutPixels, textHeight) : layoutPixels;
        };
        const bool fits = std::all_of(captions.begin(), captions.end(), [&](const QLabel* label) {
            return metrics.horizontalAdvance(label->text()) <= measure(label->width()) &&
                   textHeight <= measure(label->height());
        });
        if (fits) return font;
    }
    return atLayoutSize();
}

QFont WindowFont::atPixelSize(int pixelSize) const {
    QFont font;
    switch (kind_) {
        case Kind::Designed:
            font = QFont(kDesignedFamily);
            break;
        case Kind::StandIn:
            font.setFamilies(kStandInFamilies);
            break;
        case Kind::Scalable:
            font.setFamilies(QStringList{kScalableFamily} + kStandInFamilies);
            break;
    }
    font.setPixelSize(pixelSize);
    return font;
}
