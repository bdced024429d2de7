// The window as it is created: every control's place, size, caption and
// visibility, the window's own properties, the tab order, the first focus,
// the pictures and the look of ChkAdd.
#include <QAbstractButton>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWindow>

#include "Unit1.h"
#include "ui_test_support.h"

namespace {

// The layout's measures scale with the font's text height over 13; with the
// window's own font the ratio is 1.
int Scaled(const TForm1& form, int v) {
    const int textHeight = QFontMetrics(form.font()).height();
    return (v * textHeight + 6) / 13;
}

QString Caption(const QWidget* control) {
    if (auto* edit = qobject_cast<const QLineEdit*>(control)) return edit->text();
    if (auto* label = qobject_cast<const QLabel*>(control)) return label->text();
    if (auto* button = qobject_cast<const QAbstractButton*>(control)) return button->text();
    return {};
}

QStringList TabWalk(QWidget* start, int steps, Qt::Key key) {
    QStringList names;
    start->setFocus(Qt::OtherFocusReason);
    for (int i = 0; i < steps; ++i) {
        QTest::keyClick(QApplication::focusWidget(), key);
        names << QApplication::focusWidget()->objectName();
    }
    return names;
}

}  // namespace

class WindowLayoutTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        QVERIFY(folder_.isValid());
        form_ = std::make_unique<TForm1>(folder_.settingsPath());
    }
    void cleanup() {
        form_.reset();
        QCOMPARE(answerer_.takeBoxes().size(), 0);
    }

    void controlPlacement_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("visible");
        const auto row = [](const char* name, QRect geometry, const char* caption, bool visible) {
            QTest::newRow(name) << QString::fromLatin1(name) << geometry
                                << QString::fromLatin1(caption) << visible;
        };
        row("EditHour", {8, 9, 17, 21}, "1", true);
        row("Label6", {24, 11, 3, 13}, ":", true);
        row("EditMin", {27, 9, 18, 21}, "30", true);
        row("Label5", {45, 11, 3, 13}, ":", true);
        row("EditSek", {48, 9, 18, 21}, "0", true);
        // The caption keeps its spelling "lengh".
        row("Label1", {72, 11, 125, 13}, "Video lengh (hour:min:sec)", true);
        row("BitBtn1", {200, 7, 75, 25}, "Find", true);
        row("EditMb", {8, 46, 58, 21}, "650", true);
        row("Label2", {72, 48, 55, 13}, "Disk Space", true);
        row("RBtnMb", {136, 31, 65, 17}, "Megabyte", true);
        row("RBtnKb", {136, 47, 57, 17}, "Kilobyte", true);
        row("RBtnB", {136, 63, 46, 17}, "Byte", true);
        row("BitBtn2", {200, 44, 75, 25}, "Find", true);
        row("EditLyd", {8, 83, 58, 21}, "128", true);
        row("Label3", {72, 85, 113, 13}, "Bitrate Sound (Kbit/sec)", true);
        row("BitBtn3", {200, 81, 75, 25}, "Find", true);
        row("EditVideo", {8, 120, 58, 21}, "910", true);
        row("Label4", {72, 122, 109, 13}, "Bitrate Video (Kbit/sec)", true);
        row("BitBtn4", {200, 118, 75, 25}, "Find", true);
        row("ChkTop", {8, 145, 84, 17}, "Always on top", true);
        row("ChkAdd", {8, 165, 121, 17}, "Add % to video bitrate", true);
        // The percentage box starts hidden, above ChkAdd's caption.
        row("EditAdd", {48, 163, 25, 21}, "0", false);
        row("ChkRound", {8, 185, 50, 17}, "Round", true);
        row("BitBtn7", {200, 152, 75, 25}, "Clear all", true);
        row("BitBtn5", {200, 184, 75, 25}, "Round all", true);
        row("BitBtn6", {104, 184, 75, 25}, "Close", true);
    }
    void controlPlacement() {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        QFETCH(QString, caption);
        QFETCH(bool, visible);
        auto* control = form_->findChild<QWidget*>(name);
        QVERIFY2(control != nullptr, qPrintable(name));
        QCOMPARE(control->parentWidget(), form_.get());
        // ChkAdd's width is a fixed number of pixels; everything else scales.
        const int width =
            name == QLatin1String("ChkAdd") ? geometry.width() : Scaled(*form_, geometry.width());
        QCOMPARE(control->geometry(),
                 QRect(Scaled(*form_, geometry.x()), Scaled(*form_, geometry.y()), width,
                       Scaled(*form_, geometry.height())));
        QCOMPARE(Caption(control), caption);
        QCOMPARE(control->isVisibleTo(form_.get()), visible);
    }

    void controlsAreTheFormsMembers() {
        QCOMPARE(form_->EditHour->objectName(), QStringLiteral("EditHour"));
        QCOMPARE(form_->RBtnKb->objectName(), QStringLiteral("RBtnKb"));
        QCOMPARE(form_->BitBtn7->objectName(), QStringLiteral("BitBtn7"));
        QCOMPARE(form_->Label6->objectName(), QStringLiteral("Label6"));
    }

    void initialStates() {
        QVERIFY(form_->RBtnMb->isChecked());
        QVERIFY(!form_->RBtnKb->isChecked());
        QVERIFY(!form_->RBtnB->isChecked());
        QVERIFY(!form_->ChkTop->isChecked());
        QVERIFY(!form_->ChkAdd->isChecked());
        QVERIFY(form_->ChkRound->isChecked());
        QVERIFY(!form_->isStayingOnTop());
        // No button is a default button, nor drawn as one when it has the
        // focus (styles draw auto-default buttons so). Enter runs the focused
        // button's command all the same, and nothing from an edit box: the
        // handlers' tests press the keys.
        for (QPushButton* button : form_->findChildren<QPushButton*>()) {
            QVERIFY2(!button->autoDefault(), qPrintable(button->objectName()));
            QVERIFY2(!button->isDefault(), qPrintable(button->objectName()));
        }
    }

    void windowProperties() {
        QCOMPARE(form_->windowTitle(), QStringLiteral("Quovara 1.6"));
        QCOMPARE(form_->size(), QSize(Scaled(*form_, 283), Scaled(*form_, 216)));
        QCOMPARE(form_->minimumSize(), form_->maximumSize());
        QCOMPARE(form_->pos(), QPoint(192, 107));
        const Qt::WindowFlags flags = form_->windowFlags();
        QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(flags.testFlag(Qt::WindowSystemMenuHint));
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowContextHelpButtonHint));
        QVERIFY(!form_->windowIcon().isNull());
    }

    // Fonts-wine's "MS Sans Serif" gives the layout's measures exactly: the
    // window then needs no scaling.
    void windowFontMatchesTheLayout() {
        if (QFontInfo(form_->font()).family() != QLatin1String("MS Sans Serif")) {
            QSKIP("\"MS Sans Serif\" (fonts-wine) is not installed here");
        }
        const QFontMetrics metrics(form_->font());
        QCOMPARE(metrics.height(), 13);
        QCOMPARE(metrics.horizontalAdvance(form_->Label1->text()), 125);
    }

    // Every caption fits its control, whatever font stood in.
    void captionsAreNotClipped() {
        const QFontMetrics metrics(form_->font());
        for (QLabel* label : form_->findChildren<QLabel*>()) {
            QVERIFY2(metrics.horizontalAdvance(label->text()) <= label->width(),
                     qPrintable(label->objectName()));
        }
        // Check boxes and radio buttons: the caption's room right of the
        // indicator, as the window's style lays it out.
        const QList<std::pair<QAbstractButton*, QStyle::SubElement>> indicated = {
            {form_->RBtnMb, QStyle::SE_RadioButtonContents},
            {form_->RBtnKb, QStyle::SE_RadioButtonContents},
            {form_->RBtnB, QStyle::SE_RadioButtonContents},
            {form_->ChkTop, QStyle::SE_CheckBoxContents},
            {form_->ChkAdd, QStyle::SE_CheckBoxContents},
            {form_->ChkRound, QStyle::SE_CheckBoxContents}};
        for (const auto& [button, contents] : indicated) {
            QStyleOptionButton option;
            option.initFrom(button);
            option.text = button->text();
            const QRect room = button->style()->subElementRect(contents, &option, button);
            QVERIFY2(metrics.horizontalAdvance(button->text()) <= room.width(),
                     qPrintable(button->objectName()));
        }
    }

    // Where controls overlap, the later one lies above: EditAdd must cover
    // the gap in ChkAdd's wide caption.
    void percentageBoxLiesAboveItsCheckBox() {
        const QObjectList& children = form_->children();
        QVERIFY(children.indexOf(form_->EditAdd) > children.indexOf(form_->ChkAdd));
        form_->ChkAdd->setChecked(true);
        form_->show();
        QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
        const QPoint inGap = form_->EditAdd->geometry().center();
        QCOMPARE(form_->childAt(inGap), form_->EditAdd);
    }

    void buttonPictures() {
        for (QPushButton* button : form_->findChildren<QPushButton*>()) {
            QVERIFY2(!button->icon().isNull(), qPrintable(button->objectName()));
        }
        // The tick shows its first image only; its bottom-left colour is
        // transparent.
        const QPixmap tick = form_->BitBtn1->icon().pixmap(form_->BitBtn1->iconSize());
        QCOMPARE(form_->BitBtn1->iconSize(), QSize(16, 16));
        QCOMPARE(tick.toImage().pixelColor(0, 15).alpha(), 0);
        QCOMPARE(form_->BitBtn6->iconSize(), QSize(20, 20));
        const QImage cross = form_->BitBtn6->icon().pixmap(QSize(20, 20)).toImage();
        QCOMPARE(cross.pixelColor(0, 19).alpha(), 0);
    }

    void chkAddLook() {
        form_->EditAdd->setText(QStringLiteral("12"));
        form_->ChkAdd->setChecked(true);
        QVERIFY(form_->EditAdd->isVisibleTo(form_.get()));
        QCOMPARE(form_->ChkAdd->width(), 148);
        QCOMPARE(form_->ChkAdd->text(), QStringLiteral("Add          % to video bitrate"));
        form_->ChkAdd->setChecked(false);
        QVERIFY(!form_->EditAdd->isVisibleTo(form_.get()));
        QCOMPARE(form_->ChkAdd->width(), 121);
        QCOMPARE(form_->ChkAdd->text(), QStringLiteral("Add % to video bitrate"));
        // Hiding the box keeps its text.
        QCOMPARE(form_->EditAdd->text(), QStringLiteral("12"));
    }

    void firstFocusSelectsEditHour() {
        form_->show();
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
        QCOMPARE(QApplication::focusWidget(), form_->EditHour);
        QCOMPARE(form_->EditHour->selectedText(), QStringLiteral("1"));
    }

    void tabOrder_data() {
        QTest::addColumn<QString>("unit");
        QTest::addColumn<bool>("percentageBox");
        QTest::addColumn<QStringList>("walk");
        const QStringList head = {"EditMin", "EditSek", "EditMb", "EditLyd", "EditVideo"};
        const QStringList buttons = {"BitBtn1", "BitBtn2", "BitBtn3",
                                     "BitBtn4", "ChkTop",  "ChkAdd"};
        const QStringList tail = {"ChkRound", "BitBtn5", "BitBtn6", "BitBtn7", "EditHour"};
        // Only the selected radio button is a tab stop, and the hidden
        // percentage box is skipped.
        QTest::newRow("megabyte selected")
            << "RBtnMb" << false << head + QStringList{"RBtnMb"} + buttons + tail;
        // The tab stop moves with the selection.
        QTest::newRow("kilobyte selected")
            << "RBtnKb" << false << head + QStringList{"RBtnKb"} + buttons + tail;
        QTest::newRow("percentage box shown")
            << "RBtnMb" << true
            << head + QStringList{"RBtnMb"} + buttons + QStringList{"EditAdd"} + tail;
    }
    void tabOrder() {
        QFETCH(QString, unit);
        QFETCH(bool, percentageBox);
        QFETCH(QStringList, walk);
        form_->findChild<QRadioButton*>(unit)->setChecked(true);
        form_->ChkAdd->setChecked(percentageBox);
        form_->show();
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
        QCOMPARE(TabWalk(form_->EditHour, walk.size(), Qt::Key_Tab), walk);
    }

    void backtabSelectsWholeText() {
        form_->show();
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
        form_->EditSek->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(form_->EditSek, Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), form_->EditMin);
        QCOMPARE(form_->EditMin->selectedText(), QStringLiteral("30"));
    }

private:
    ErrorBoxAnswerer answerer_;
    SettingsFolder folder_;
    std::unique_ptr<TForm1> form_;
};

QUOVARA_UI_TEST_MAIN(WindowLayoutTest)
#include "window_layout_test.moc"
