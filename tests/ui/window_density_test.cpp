// The window as a person sees it on screens of 1, 1.5 and 2 device pixels
// per layout pixel (the test runs once per ratio, set by QT_SCALE_FACTOR):
// the captions drawn at the screen's scale, not at their 1x size with their
// letters spread apart; both ':' between the time boxes showing; the
// button pictures drawn at the screen's pixel size, with sharp edges, not
// smoothed up from their 1x bitmaps. Everything is measured on the pixels
// the window paints.
#include <QFontMetrics>
#include <QLabel>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionButton>

#include "Unit1.h"
#include "ui_test_support.h"

namespace {

// The window as painted, one image pixel per device pixel.
QImage Painted(TForm1& form) { return form.grab().toImage().convertToFormat(QImage::Format_RGB32); }

// A layout rectangle in the painted image's device pixels.
QRect DeviceRect(const QRect& layout, qreal ratio) {
    return {qRound(layout.x() * ratio), qRound(layout.y() * ratio), qRound(layout.width() * ratio),
            qRound(layout.height() * ratio)};
}

// The device pixels inside `area` where the window's text colour covers at
// least half of the background.
QRect InkBounds(const QImage& image, const QRect& area, const QPalette& palette) {
    const int background = qGray(palette.color(QPalette::Window).rgb());
    const int text = qGray(palette.color(QPalette::WindowText).rgb());
    QRect bounds;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const int shade = qGray(image.pixel(x, y));
            if (2 * std::abs(shade - background) >= std::abs(text - background)) {
                bounds |= QRect(x, y, 1, 1);
            }
        }
    }
    return bounds;
}

// The rows of `area` that hold ink, in runs: a ':' shows two.
int InkRuns(const QImage& image, const QRect& area, const QPalette& palette) {
    int runs = 0;
    bool inRun = false;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const bool ink =
            !InkBounds(image, QRect(area.left(), y, area.width(), 1), palette).isNull();
        if (ink && !inRun) ++runs;
        inRun = ink;
    }
    return runs;
}

// The application's style, painting a push button's picture alone: no
// face, no caption (its text colour transparent), no focus frame.
class PictureOnlyStyle : public QProxyStyle {
public:
    PictureOnlyStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        if (element == PE_PanelButtonCommand || element == PE_FrameFocusRect) return;
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        if (element == CE_PushButtonBevel) return;
        QProxyStyle::drawControl(element, option, painter, widget);
    }
};

// A button's picture as the style paints it on the screen's device pixels,
// on a transparent ground: its alpha shows how each edge lands.
QImage PaintedPicture(QPushButton* button, qreal ratio) {
    PictureOnlyStyle style;
    QStyle* own = button->style();
    const QPalette palette = button->palette();
    QPalette clearText = palette;
    clearText.setColor(QPalette::ButtonText, Qt::transparent);
    button->setStyle(&style);
    button->setPalette(clearText);
    QImage canvas(button->size() * ratio, QImage::Format_ARGB32_Premultiplied);
    canvas.setDevicePixelRatio(ratio);
    canvas.fill(Qt::transparent);
    button->render(&canvas, QPoint(), QRegion(), QWidget::DrawChildren);
    button->setPalette(palette);
    button->setStyle(own);
    return canvas;
}

// How far a picture's edges are smeared: the mean number of partly
// transparent pixels that its edge crossings (along rows and columns, from
// clear below 10% to solid above 90%) pass through. A bitmap at 1x has none;
// drawn at the screen's size an edge passes through one or so (a slanted
// edge sometimes two); a bitmap smoothed up by 1.5 or 2 spreads its edges
// over two to three.
double EdgeSpread(const QImage& picture) {
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    const auto alpha = [&image](int x, int y) { return qAlpha(image.pixel(x, y)) / 255.0; };
    int crossings = 0;
    int partial = 0;
    const auto scan = [&](int length, auto at) {
        int run = 0;
        bool fromClear = false;
        bool fromSolid = false;
        for (int i = 0; i < length; ++i) {
            const double a = at(i);
            if (a > 0.1 && a < 0.9) {
                ++run;
                continue;
            }
            const bool clear = a <= 0.1;
            if ((clear && fromSolid) || (!clear && fromClear)) {
                ++crossings;
                partial += run;
            }
            fromClear = clear;
            fromSolid = !clear;
            run = 0;
        }
    };
    for (int y = 0; y < image.height(); ++y)
        scan(image.width(), [&](int x) { return alpha(x, y); });
    for (int x = 0; x < image.width(); ++x)
        scan(image.height(), [&](int y) { return alpha(x, y); });
    return crossings == 0 ? 0.0 : static_cast<double>(partial) / crossings;
}

}  // namespace

class WindowDensityTest : public WindowTestFixture {
    Q_OBJECT

public:
    WindowDensityTest() : WindowTestFixture(Start::Exposed) {}

private slots:
    void init() {
        setUp();
        if (QTest::currentTestFailed()) return;
        ratio_ = form_->devicePixelRatioF();
    }

    // The layout keeps its measures; Qt scales them by the ratio.
    void windowScalesByTheRatio() {
        QCOMPARE(form_->size(), QSize(283, 216));
        const QImage image = Painted(*form_);
        QCOMPARE(image.size(), QSize(qRound(283 * ratio_), qRound(216 * ratio_)));
    }

    // Each caption spans about as much of its row as at 1x, where it fills
    // its label (labels are sized to their text), its letters are about as
    // tall as the screen's scale makes the layout's 11-pixel characters (a
    // bitmap face keeps them at their 1x height), and the whole caption fits
    // its label.
    void captionsDrawnAtTheScreensScale_data() {
        QTest::addColumn<QString>("label");
        for (const char* label : {"Label1", "Label2", "Label3", "Label4"}) {
            QTest::newRow(label) << QString::fromLatin1(label);
        }
    }
    void captionsDrawnAtTheScreensScale() {
        QFETCH(QString, label);
        const QLabel* caption = form_->findChild<QLabel*>(label);
        const QRect area = DeviceRect(caption->geometry(), ratio_);
        const QRect ink = InkBounds(Painted(*form_), area, form_->palette());
        QVERIFY(!ink.isNull());
        const double widthOfRow = ink.width() / (caption->width() * ratio_);
        QVERIFY2(widthOfRow >= 0.8 && widthOfRow <= 1.0, qPrintable(QString::number(widthOfRow)));
        QVERIFY2(ink.height() >= 0.75 * 11 * ratio_, qPrintable(QString::number(ink.height())));
        QVERIFY(QFontMetrics(caption->font()).horizontalAdvance(caption->text()) <=
                caption->width());
    }

    // The captions of the check boxes and radio buttons fit the room the
    // style leaves right of the indicator.
    void optionCaptionsFit() {
        const QFontMetrics metrics(form_->font());
        for (QAbstractButton* button : std::initializer_list<QAbstractButton*>{
                 form_->RBtnMb, form_->RBtnKb, form_->RBtnB, form_->ChkTop, form_->ChkAdd,
                 form_->ChkRound}) {
            QStyleOptionButton option;
            option.initFrom(button);
            option.text = button->text();
            const QStyle::SubElement contents = qobject_cast<QCheckBox*>(button)
                                                    ? QStyle::SE_CheckBoxContents
                                                    : QStyle::SE_RadioButtonContents;
            const QRect room = button->style()->subElementRect(contents, &option, button);
            QVERIFY2(metrics.horizontalAdvance(button->text()) <= room.width(),
                     qPrintable(button->objectName()));
        }
    }

    // The part of each ':' that the time boxes leave uncovered shows both
    // of its dots.
    void colonsShow() {
        const QImage image = Painted(*form_);
        const QList<std::tuple<QLabel*, QWidget*, QWidget*>> colons = {
            {form_->Label6, form_->EditHour, form_->EditMin},
            {form_->Label5, form_->EditMin, form_->EditSek}};
        for (const auto& [colon, before, after] : colons) {
            QRect uncovered = colon->geometry();
            uncovered.setLeft(before->geometry().right() + 1);
            uncovered.setRight(after->geometry().left() - 1);
            const QRect area = DeviceRect(uncovered, ratio_);
            QCOMPARE(InkRuns(image, area, form_->palette()), 2);
        }
    }

    // Each picture as it lands on the screen's pixels: sharp-edged.
    void picturesDrawnAtTheScreensSize() {
        for (QPushButton* button : form_->findChildren<QPushButton*>()) {
            const QImage picture = PaintedPicture(button, ratio_);
            const double spread = EdgeSpread(picture);
            QVERIFY2(spread <= 1.5, qPrintable(QStringLiteral("%1: %2").arg(
                                        button->objectName(), QString::number(spread))));
        }
    }

private:
    qreal ratio_ = 1.0;
};

QUOVARA_UI_TEST_MAIN(WindowDensityTest)
#include "window_density_test.moc"
