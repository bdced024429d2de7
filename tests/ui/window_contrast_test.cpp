// The button pictures against the button face in light and dark palettes
// (Fusion, as with qt6ct's "darker" scheme): the outline of each picture,
// where its colour meets the face, stands out by at least 3:1 (WCAG 2's
// measure for graphics), and in the light palette the pictures keep their
// bitmaps' look. Runs at 1x and at 2x, where the pictures are drawn from
// their vector originals.
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleFactory>
#include <cmath>

#include "Pictures.h"
#include "Unit1.h"
#include "pictures/clear_all.xpm"
#include "pictures/close.xpm"
#include "pictures/round_all.xpm"
#include "pictures/tick.xpm"
#include "ui_test_support.h"

namespace {

// qt6ct's "darker" colour scheme, role by role in QPalette's order.
const QStringList kDarker = {
    "#ffffffff", "#ff424245", "#ff979797", "#ff5e5c5b", "#ff302f2e", "#ff4a4947", "#ffffffff",
    "#ffffffff", "#ffffffff", "#ff3d3d3d", "#ff222020", "#ffe7e4e0", "#ff12608a", "#fff9f9f9",
    "#ff0986d3", "#ffa70b06", "#ff5c5b5a", "#ffffffff", "#ff3f3f36", "#ffffffff", "#80ffffff"};

QPalette SchemePalette(const QStringList& colours) {
    QPalette palette;
    for (int role = 0; role < colours.size(); ++role) {
        palette.setColor(static_cast<QPalette::ColorRole>(role), QColor(colours.at(role)));
    }
    return palette;
}

QPalette BlackFace() {
    QPalette palette = QApplication::style()->standardPalette();
    palette.setColor(QPalette::Button, Qt::black);
    palette.setColor(QPalette::ButtonText, Qt::white);
    return palette;
}

double Luminance(QRgb colour) {
    const auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(qRed(colour)) + 0.7152 * linear(qGreen(colour)) +
           0.0722 * linear(qBlue(colour));
}

double Contrast(QRgb a, QRgb b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The picture a button shows, at the screen's pixel size.
QImage Picture(QPushButton* button, qreal ratio) {
    return button->icon()
        .pixmap(button->iconSize(), ratio)
        .toImage()
        .convertToFormat(QImage::Format_ARGB32);
}

// The lowest contrast against `face` of a picture pixel on its outline:
// solid (alpha at least half) beside a clear pixel or the picture's edge.
double OutlineContrastAgainst(const QImage& picture, QRgb face) {
    const auto solid = [&picture](int x, int y) {
        return x >= 0 && y >= 0 && x < picture.width() && y < picture.height() &&
               qAlpha(picture.pixel(x, y)) >= 128;
    };
    double lowest = 21.0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (!solid(x, y)) continue;
            if (solid(x - 1, y) && solid(x + 1, y) && solid(x, y - 1) && solid(x, y + 1)) continue;
            lowest = std::min(lowest, Contrast(picture.pixel(x, y), face));
        }
    }
    return lowest;
}

// The bitmap as the window has always shown it: the colour of its
// bottom-left pixel transparent.
QImage Bitmap(const char* const* xpm, int width) {
    QImage image = QImage(xpm).copy(0, 0, width, width).convertToFormat(QImage::Format_ARGB32);
    const QRgb key = image.pixel(0, image.height() - 1);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == key) image.setPixel(x, y, qRgba(0, 0, 0, 0));
        }
    }
    return image;
}

}  // namespace

class WindowContrastTest : public WindowTestFixture {
    Q_OBJECT

public:
    WindowContrastTest() : WindowTestFixture(Start::NoWindow) {}

private slots:
    void initTestCase() { QApplication::setStyle(QStyleFactory::create("Fusion")); }
    // The palette goes back first, so that a failure below leaves the next
    // test function its light palette.
    void cleanup() {
        QApplication::setPalette(QApplication::style()->standardPalette());
        tearDown();
    }

    void picturesStandOutFromTheFace_data() {
        QTest::addColumn<QPalette>("palette");
        QTest::newRow("light") << QApplication::style()->standardPalette();
        QTest::newRow("qt6ct darker") << SchemePalette(kDarker);
        QTest::newRow("black face") << BlackFace();
    }
    void picturesStandOutFromTheFace() {
        QFETCH(QPalette, palette);
        QApplication::setPalette(palette);
        Open();
        CheckContrast();
    }

    // A desktop that switches to a dark scheme while the window is open.
    // The contrast measure itself, pixel colour by pixel colour: every value
    // of each channel, against a white and a black face.
    void outlineContrastIsWcagContrast() {
        for (const QRgb face : {qRgb(255, 255, 255), qRgb(0, 0, 0)}) {
            for (int value = 0; value < 256; ++value) {
                for (const QRgb colour :
                     {qRgb(value, 0, 0), qRgb(0, value, 0), qRgb(0, 0, value)}) {
                    QImage pixel(1, 1, QImage::Format_ARGB32);
                    pixel.setPixel(0, 0, colour);
                    QCOMPARE(OutlineContrast(pixel, QColor(face)), Contrast(colour, face));
                }
            }
        }
    }

    void picturesFollowAPaletteChange() {
        Open();
        const QPalette darker = SchemePalette(kDarker);
        QApplication::setPalette(darker);
        QTRY_COMPARE(form_->BitBtn1->palette().color(QPalette::Button),
                     darker.color(QPalette::Button));
        CheckContrast();
    }

    // The light palette keeps the bitmaps exactly; only a denser screen
    // draws the pictures anew.
    void lightPaletteKeepsTheBitmaps() {
        Open();
        if (form_->devicePixelRatioF() != 1.0) QSKIP("pictures are drawn anew above 1x");
        const QList<std::pair<QPushButton*, QImage>> bitmaps = {
            {form_->BitBtn1, Bitmap(tick_xpm, 16)},
            {form_->BitBtn5, Bitmap(round_all_xpm, 16)},
            {form_->BitBtn6, Bitmap(close_xpm, 20)},
            {form_->BitBtn7, Bitmap(clear_all_xpm, 16)}};
        for (const auto& [button, bitmap] : bitmaps) {
            QCOMPARE(Picture(button, 1.0), bitmap);
        }
    }

private:
    // Made in the test function, after its palette.
    void Open() { openWindow(Start::Made); }

    void CheckContrast() {
        const qreal ratio = form_->devicePixelRatioF();
        for (QPushButton* button : form_->findChildren<QPushButton*>()) {
            const QRgb face = button->palette().color(QPalette::Active, QPalette::Button).rgb();
            const double contrast = OutlineContrastAgainst(Picture(button, ratio), face);
            QVERIFY2(contrast >= 3.0,
                     qPrintable(QStringLiteral("%1: %2:1")
                                    .arg(button->objectName(), QString::number(contrast))));
        }
    }
};

QUOVARA_UI_TEST_MAIN(WindowContrastTest)
#include "window_contrast_test.moc"
