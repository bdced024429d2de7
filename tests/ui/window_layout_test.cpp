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

QString Name(const quovara::form::Control& control) { return LayoutText(control.name); }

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

class WindowLayoutTest : public WindowTestFixture {
    Q_OBJECT

public:
    WindowLayoutTest() : WindowTestFixture(Start::Made) {}

private slots:
    // Every control of the layout table, as the window made it.
    void controlPlacement_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("visible");
        for (const quovara::form::Control& control : quovara::form::kControls) {
            const auto& r = control.geometry;
            QTest::newRow(qPrintable(Name(control)))
                << Name(control) << QRect(r.left, r.top, r.width, r.height)
                << LayoutText(control.text) << !control.hidden;
        }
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

    // The layout's controls and no others, in its creation order: a later
    // control lies above an earlier one.
    void controlsInCreationOrder() {
        QStringList made;
        for (QWidget* child : form_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            made << child->objectName();
        }
        QStringList layout;
        for (const quovara::form::Control& control : quovara::form::kControls) {
            layout << Name(control);
        }
        QCOMPARE(made, layout);
    }

    void controlsAreTheFormsMembers() {
        QCOMPARE(form_->EditHour->objectName(), QStringLiteral("EditHour"));
        QCOMPARE(form_->RBtnKb->objectName(), QStringLiteral("RBtnKb"));
        QCOMPARE(form_->BitBtn7->objectName(), QStringLiteral("BitBtn7"));
        QCOMPARE(form_->Label6->objectName(), QStringLiteral("Label6"));
    }

    void initialStates() {
        for (const quovara::form::Control& control : quovara::form::kControls) {
            if (auto* button = form_->findChild<QAbstractButton*>(Name(control));
                button != nullptr && button->isCheckable()) {
                QVERIFY2(button->isChecked() == control.checked, qPrintable(Name(control)));
            }
        }
        QVERIFY(form_->RBtnMb->isChecked());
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
        const auto& window = quovara::form::kWindow;
        QCOMPARE(form_->windowTitle(), LayoutText(window.caption));
        QCOMPARE(form_->size(),
                 QSize(Scaled(*form_, window.clientWidth), Scaled(*form_, window.clientHeight)));
        QCOMPARE(form_->minimumSize(), form_->maximumSize());
        QCOMPARE(form_->pos(), QPoint(window.designedLeft, window.designedTop));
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
        // Only the selected radio button is a tab stop, and the hidden
        // percentage box is skipped.
        QTest::newRow("megabyte selected") << "RBtnMb" << false;
        // The tab stop moves with the selection.
        QTest::newRow("kilobyte selected") << "RBtnKb" << false;
        QTest::newRow("percentage box shown") << "RBtnMb" << true;
    }
    void tabOrder() {
        QFETCH(QString, unit);
        QFETCH(bool, percentageBox);
        // The layout's tab order from the second stop round to the first,
        // without the unselected radio buttons and the hidden percentage box.
        QStringList walk;
        for (const quovara::form::Control* control : quovara::form::TabOrder()) {
            const bool skipped = (control->unit && Name(*control) != unit) ||
                                 (control->field == quovara::Field::EditAdd && !percentageBox);
            if (!skipped) walk << Name(*control);
        }
        walk.move(0, walk.size() - 1);
        QCOMPARE(walk.size(), percentageBox ? 18 : 17);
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
};

QUOVARA_UI_TEST_MAIN(WindowLayoutTest)
#include "window_layout_test.moc"
