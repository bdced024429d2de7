// The window's pictures as the form's XPM reader gives them to Qt, against
// Qt's own XPM reader, pixel for pixel: every picture as the file holds it,
// and each button's bitmap as the window drew it when Qt read the pictures
// (the tick cut to its first image, a mask made from the bottom-left colour).
#include <QBitmap>
#include <QPixmap>
#include <QTest>

#include "XpmImage.h"
#include "button_bitmaps.h"
#include "pictures/clear_all.xpm"
#include "pictures/close.xpm"
#include "pictures/icon.xpm"
#include "pictures/round_all.xpm"
#include "pictures/tick.xpm"

using quovara::form::ButtonPicture;

namespace {

using Xpm = const char* const*;

QImage Argb(const QImage& image) { return image.convertToFormat(QImage::Format_ARGB32); }

// What the window showed when it gave its pictures to Qt's reader.
QImage QtButtonBitmap(Xpm xpm, int side) {
    QPixmap picture = QPixmap(xpm).copy(0, 0, side, side);
    const QColor key = picture.toImage().pixelColor(0, picture.height() - 1);
    picture.setMask(picture.createMaskFromColor(key, Qt::MaskInColor));
    return Argb(picture.toImage());
}

}  // namespace

class XpmImageTest : public QObject {
    Q_OBJECT

private slots:
    void readsAsQtReadsIt_data() {
        QTest::addColumn<QImage>("ours");
        QTest::addColumn<Xpm>("xpm");
        QTest::newRow("tick") << XpmImage(quovara::form::PictureFromXpm(tick_xpm)) << Xpm(tick_xpm);
        QTest::newRow("round all")
            << XpmImage(quovara::form::PictureFromXpm(round_all_xpm)) << Xpm(round_all_xpm);
        QTest::newRow("close") << XpmImage(quovara::form::PictureFromXpm(close_xpm))
                               << Xpm(close_xpm);
        QTest::newRow("clear all")
            << XpmImage(quovara::form::PictureFromXpm(clear_all_xpm)) << Xpm(clear_all_xpm);
        QTest::newRow("icon, with None")
            << XpmImage(quovara::form::ApplicationIconBitmap()) << Xpm(quovara_icon_xpm);
    }
    void readsAsQtReadsIt() {
        QFETCH(QImage, ours);
        QFETCH(Xpm, xpm);
        QCOMPARE(ours.format(), QImage::Format_ARGB32);
        QCOMPARE(ours, Argb(QImage(xpm)));
    }

    void buttonBitmapsAsQtMadeThem_data() {
        QTest::addColumn<ButtonPicture>("picture");
        QTest::addColumn<Xpm>("xpm");
        QTest::addColumn<int>("side");
        QTest::newRow("tick") << ButtonPicture::Tick << Xpm(tick_xpm) << 16;
        QTest::newRow("round all") << ButtonPicture::RoundAll << Xpm(round_all_xpm) << 16;
        QTest::newRow("close") << ButtonPicture::Close << Xpm(close_xpm) << 20;
        QTest::newRow("clear all") << ButtonPicture::ClearAll << Xpm(clear_all_xpm) << 16;
    }
    void buttonBitmapsAsQtMadeThem() {
        QFETCH(ButtonPicture, picture);
        QFETCH(Xpm, xpm);
        QFETCH(int, side);
        QCOMPARE(XpmImage(quovara::form::ButtonBitmap(picture)), QtButtonBitmap(xpm, side));
    }
};

QTEST_MAIN(XpmImageTest)
#include "xpm_image_test.moc"
