// The handlers: each command button's main path and failure as the user sees
// it (texts, beep or error box), the unit switch on mouse presses only, the
// edit boxes' select-all, the check boxes' handlers and the decimal separator
// from the locale, as the real window's controls reach the form.
#include <QClipboard>
#include <QFontMetrics>
#include <QImage>
#include <QLocale>
#include <QWindow>

#include "Unit1.h"
#include "number_text.h"
#include "shown_text.h"
#include "ui_test_support.h"

namespace {

// "Name=text" pairs for the seven edit boxes.
void SetTexts(TForm1& form, const QStringList& assignments) {
    for (const QString& assignment : assignments) {
        const QString name = assignment.section(u'=', 0, 0);
        auto* edit = form.findChild<QLineEdit*>(name);
        QVERIFY2(edit != nullptr, qPrintable(name));
        edit->setText(assignment.section(u'=', 1));
    }
}

QStringList AllTexts(const TForm1& form) {
    QStringList texts;
    for (const QLineEdit* edit : {form.EditHour, form.EditMin, form.EditSek, form.EditMb,
                                  form.EditLyd, form.EditVideo, form.EditAdd}) {
        texts << edit->objectName() + u'=' + edit->text();
    }
    return texts;
}

QStringList WithTexts(QStringList all, const QStringList& changes) {
    for (const QString& change : changes) {
        const QString name = change.section(u'=', 0, 0) + u'=';
        for (QString& text : all) {
            if (text.startsWith(name)) text = change;
        }
    }
    return all;
}

// The left part of an edit box as it is drawn, as wide as its first three
// characters.
QImage LeftEdge(QLineEdit* edit) {
    const int width = QFontMetrics(edit->font()).horizontalAdvance(edit->text().left(3));
    return edit->grab(QRect(0, 0, width, edit->height())).toImage();
}

const QStringList kDefaultTexts = {"EditHour=1",  "EditMin=30",    "EditSek=0", "EditMb=650",
                                   "EditLyd=128", "EditVideo=910", "EditAdd=0"};

}  // namespace

class WindowHandlersTest : public WindowTestFixture {
    Q_OBJECT

public:
    WindowHandlersTest() : WindowTestFixture(Start::Active) {}

private slots:
    void commandButtons_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("inputs");
        QTest::addColumn<bool>("round");
        QTest::addColumn<QStringList>("changes");
        QTest::addColumn<int>("beeps");
        QTest::addColumn<QString>("box");

        QTest::newRow("find video length")
            << "BitBtn1" << QStringList{} << true
            << QStringList{"EditHour=1", "EditMin=25", "EditSek=30"} << 0 << QString();
        QTest::newRow("find disk space")
            << "BitBtn2" << QStringList{} << true << QStringList{"EditMb=684"} << 0 << QString();
        QTest::newRow("find sound bitrate")
            << "BitBtn3" << QStringList{} << true << QStringList{"EditLyd=76"} << 0 << QString();
        QTest::newRow("find video bitrate")
            << "BitBtn4" << QStringList{} << true << QStringList{"EditVideo=858"} << 0 << QString();
        QTest::newRow("round all")
            << "BitBtn5" << QStringList{"EditHour=2.5", "EditAdd=3.5"} << true
            << QStringList{"EditHour=2", "EditAdd=4"} << 0 << QString();
        QTest::newRow("clear all") << "BitBtn7" << QStringList{} << true
                                   << QStringList{"EditHour=", "EditMin=",   "EditSek=", "EditMb=",
                                                  "EditLyd=",  "EditVideo=", "EditAdd="}
                                   << 0 << QString();
        // The failures reach the window as the user sees them: the beep
        // alone, or the error box (the form's tests hold every case).
        QTest::newRow("find with a field that is no number")
            << "BitBtn4" << QStringList{"EditAdd=abc", "EditSek="} << true
            << QStringList{"EditSek=0"} << 1 << QString();
        QTest::newRow("find video bitrate of a zero length")
            << "BitBtn4" << QStringList{"EditHour=0", "EditMin=0"} << true << QStringList{} << 0
            << "Floating point division by zero.";
    }
    void commandButtons() {
        QFETCH(QString, button);
        QFETCH(QStringList, inputs);
        QFETCH(bool, round);
        QFETCH(QStringList, changes);
        QFETCH(int, beeps);
        QFETCH(QString, box);
        SetTexts(*form_, inputs);
        form_->ChkRound->setChecked(round);
        const QStringList before = AllTexts(*form_);

        QTest::mouseClick(form_->findChild<QPushButton*>(button), Qt::LeftButton);

        QCOMPARE(AllTexts(*form_), WithTexts(before, changes));
        QCOMPARE(form_->beeps(), beeps);
        const QList<ShownBox> boxes = answerer_.takeBoxes();
        QCOMPARE(boxes.size(), box.isEmpty() ? 0 : 1);
        if (!box.isEmpty()) {
            QCOMPARE(boxes[0].text, box);
            QCOMPARE(boxes[0].title, QStringLiteral("Quovara"));
            QCOMPARE(boxes[0].icon, QMessageBox::Critical);
            QCOMPARE(boxes[0].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        }
        // The window stays open and usable after every outcome.
        QVERIFY(form_->isVisible());
    }

    // Space, Return and the keypad's Enter on a focused button run its
    // command. The keys go to the window, as a keyboard's keys do, and reach
    // the button through the focus.
    void keyboardRunsAFocusedButton_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("key");
        QTest::addColumn<QStringList>("inputs");
        QTest::addColumn<QStringList>("changes");
        QTest::addColumn<bool>("closes");
        const QList<std::pair<QString, Qt::Key>> keys = {
            {"space", Qt::Key_Space}, {"Return", Qt::Key_Return}, {"keypad Enter", Qt::Key_Enter}};
        for (const auto& [name, key] : keys) {
            const auto row = [&name, key](const char* button, const char* what) -> QTestData& {
                return QTest::newRow(qPrintable(name + u' ' + QLatin1String(what)))
                       << QString::fromLatin1(button) << int(key);
            };
            row("BitBtn1", "on find video length")
                << QStringList{} << QStringList{"EditHour=1", "EditMin=25", "EditSek=30"} << false;
            row("BitBtn2", "on find disk space")
                << QStringList{} << QStringList{"EditMb=684"} << false;
            row("BitBtn3", "on find sound bitrate")
                << QStringList{} << QStringList{"EditLyd=76"} << false;
            row("BitBtn4", "on find video bitrate")
                << QStringList{} << QStringList{"EditVideo=858"} << false;
            row("BitBtn5", "on round all")
                << QStringList{"EditHour=2.5"} << QStringList{"EditHour=2"} << false;
            row("BitBtn7", "on clear all")
                << QStringList{} << QStringList{"EditHour=", "EditMin=",   "EditSek=", "EditMb=",
                                                "EditLyd=",  "EditVideo=", "EditAdd="}
                << false;
            row("BitBtn6", "on close") << QStringList{} << QStringList{} << true;
        }
    }
    void keyboardRunsAFocusedButton() {
        QFETCH(QString, button);
        QFETCH(int, key);
        QFETCH(QStringList, inputs);
        QFETCH(QStringList, changes);
        QFETCH(bool, closes);
        SetTexts(*form_, inputs);
        const QStringList before = AllTexts(*form_);
        form_->findChild<QPushButton*>(button)->setFocus(Qt::TabFocusReason);

        const auto qtKey = static_cast<Qt::Key>(key);
        QTest::keyClick(form_->windowHandle(), qtKey,
                        qtKey == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);

        QCOMPARE(AllTexts(*form_), WithTexts(before, changes));
        QCOMPARE(form_->isVisible(), !closes);
        QCOMPARE(form_->beeps(), 0);
    }

    // Enter in an edit box or on a check box, and Escape anywhere, run no
    // command: no button is a default or cancel button.
    void enterElsewhereAndEscapeRunNothing_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Return in an edit box") << "EditVideo" << int(Qt::Key_Return) << 0;
        QTest::newRow("keypad Enter in an edit box")
            << "EditVideo" << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
        QTest::newRow("Return on a check box") << "ChkTop" << int(Qt::Key_Return) << 0;
        QTest::newRow("Escape in an edit box") << "EditVideo" << int(Qt::Key_Escape) << 0;
        QTest::newRow("Escape on a button") << "BitBtn6" << int(Qt::Key_Escape) << 0;
        // Enter with a modifier held is left alone.
        QTest::newRow("Ctrl+Return on a button")
            << "BitBtn4" << int(Qt::Key_Return) << int(Qt::ControlModifier);
    }
    void enterElsewhereAndEscapeRunNothing() {
        QFETCH(QString, control);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        form_->findChild<QWidget*>(control)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(form_->windowHandle(), static_cast<Qt::Key>(key),
                        Qt::KeyboardModifiers(modifiers));
        QCOMPARE(AllTexts(*form_), kDefaultTexts);
        QVERIFY(!form_->ChkTop->isChecked());
        QVERIFY(form_->isVisible());
    }

    // A paste keeps the first line of what it brings, as one-line boxes do:
    // lines that would become keys of their own in the settings file never
    // enter the box (the form's tests hold every case of the rule).
    void pasteKeepsTheFirstLine_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("cursor");  // -1: the whole text selected
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("after");
        QTest::newRow("settings lines") << "650" << -1 << "700\nVideo=1\nAlwaysOnTop=1\nRound=0"
                                        << "700";
        // A NUL ends a line of the settings file too.
        QTest::newRow("NUL") << "650" << -1 << QString::fromUtf16(u"700\0002", 5) << "700";
        // The text on both sides of the cursor stays.
        QTest::newRow("into the middle") << "650" << 1 << "1\n2"
                                         << "6150";
        QTest::newRow("one line") << "650" << -1 << "7 00"
                                  << "7 00";
    }
    void pasteKeepsTheFirstLine() {
        QFETCH(QString, before);
        QFETCH(int, cursor);
        QFETCH(QString, clipboard);
        QFETCH(QString, after);
        form_->EditMb->setText(before);
        form_->EditMb->setFocus(Qt::TabFocusReason);
        if (cursor >= 0) form_->EditMb->setCursorPosition(cursor);
        QGuiApplication::clipboard()->setText(clipboard);
        QTest::keyClick(form_->windowHandle(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(form_->EditMb->text(), after);
    }

    // "700" pasted with its line end is a number for Find.
    void pastedLineEndDoesNotStopFind() {
        form_->EditMb->setFocus(Qt::TabFocusReason);
        QGuiApplication::clipboard()->setText(QStringLiteral("700\n"));
        QTest::keyClick(form_->windowHandle(), Qt::Key_V, Qt::ControlModifier);
        QTest::mouseClick(form_->BitBtn4, Qt::LeftButton);
        QCOMPARE(form_->beeps(), 0);
        QCOMPARE(form_->EditVideo->text(), QStringLiteral("934"));
    }

    // A text set by the program keeps its first line as well.
    void programTextKeepsItsFirstLine() {
        form_->form().setText(quovara::Field::EditLyd, "128\r\nVideo=1");
        QCOMPARE(form_->EditLyd->text(), QStringLiteral("128"));
    }

    // No length limit: a paste of 40,000 characters stays whole in the
    // form, and the box is handed its start.
    void longPasteStaysWhole() {
        const QString digits(40000, u'7');
        form_->EditLyd->setFocus(Qt::TabFocusReason);
        QGuiApplication::clipboard()->setText(digits);
        QTest::keyClick(form_->windowHandle(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(form_->form().text(quovara::Field::EditLyd), digits.toStdString());
        QCOMPARE(form_->EditLyd->text(), digits.left(quovara::kShownTextLimit));
    }

    // An edit of a box whose text was cut: typing at the end of what it
    // shows keeps the hidden rest; typing over the selected whole (as
    // entering the box by Tab selects it) replaces all of it.
    void editOfACutBox() {
        const std::string digits(2 * quovara::kShownTextLimit, '7');
        form_->form().setText(quovara::Field::EditLyd, digits);
        form_->EditLyd->setFocus(Qt::TabFocusReason);
        form_->EditLyd->end(false);
        QTest::keyClick(form_->windowHandle(), Qt::Key_1);
        const std::string expected = digits.substr(0, quovara::kShownTextLimit) + "1" +
                                     digits.substr(quovara::kShownTextLimit);
        QCOMPARE(form_->form().text(quovara::Field::EditLyd), expected);

        form_->EditLyd->selectAll();
        QTest::keyClick(form_->windowHandle(), Qt::Key_5);
        QCOMPARE(form_->form().text(quovara::Field::EditLyd), std::string("5"));
        QCOMPARE(form_->EditLyd->text(), QStringLiteral("5"));
    }

    // A box that a command writes shows the start of its text, not its
    // tail: "858.074074074074" in the narrow video box reads "858.07...",
    // never "074074074".
    void commandResultShowsItsStart_data() {
        QTest::addColumn<QString>("trigger");
        QTest::addColumn<QStringList>("inputs");
        QTest::addColumn<QString>("box");
        QTest::newRow("find video bitrate") << "BitBtn4" << QStringList{} << "EditVideo";
        QTest::newRow("find disk space") << "BitBtn2" << QStringList{} << "EditMb";
        QTest::newRow("unit switch") << "RBtnB" << QStringList{"EditMb=650.123456789"} << "EditMb";
        QTest::newRow("round all")
            << "BitBtn5" << QStringList{"EditLyd=123456789012345.4"} << "EditLyd";
    }
    void commandResultShowsItsStart() {
        QFETCH(QString, trigger);
        QFETCH(QStringList, inputs);
        QFETCH(QString, box);
        SetTexts(*form_, inputs);
        form_->ChkRound->setChecked(false);
        auto* edit = form_->findChild<QLineEdit*>(box);
        const QString before = edit->text();
        QTest::mouseClick(form_->findChild<QWidget*>(trigger), Qt::LeftButton);
        QVERIFY(edit->text() != before);
        QVERIFY2(QFontMetrics(edit->font()).horizontalAdvance(edit->text()) > edit->width(),
                 "the result should be wider than its box");
        QCOMPARE(edit->cursorPosition(), 0);
        // What the box shows begins as the same box showing the text's first
        // three characters alone does.
        const QImage shown = LeftEdge(edit);
        const QString text = edit->text();
        edit->setText(text.left(3));
        edit->setCursorPosition(0);
        QCOMPARE(LeftEdge(edit), shown);
    }

    void unitSwitchOnAnyMouseButton_data() {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::newRow("left") << Qt::LeftButton;
        // Right and middle presses convert exactly as a left press does.
        QTest::newRow("right") << Qt::RightButton;
        QTest::newRow("middle") << Qt::MiddleButton;
    }
    void unitSwitchOnAnyMouseButton() {
        QFETCH(Qt::MouseButton, button);
        QTest::mousePress(form_->RBtnKb, button);
        // The selection changes at the press, not at the release.
        QCOMPARE(form_->EditMb->text(), QStringLiteral("665600"));
        QVERIFY(form_->RBtnKb->isChecked());
        QVERIFY(!form_->RBtnMb->isChecked());
        QCOMPARE(QApplication::focusWidget(), form_->RBtnKb);
        // Releasing off the button undoes nothing.
        QTest::mouseRelease(form_->RBtnKb, button, {}, QPoint(-20, -20));
        QVERIFY(form_->RBtnKb->isChecked());
        QCOMPARE(form_->EditMb->text(), QStringLiteral("665600"));
        // The tab stop moved with the selection.
        QCOMPARE(form_->RBtnKb->focusPolicy(), Qt::StrongFocus);
        QCOMPARE(form_->RBtnMb->focusPolicy(), Qt::ClickFocus);
    }

    void doubleClickConvertsOnce() {
        QTest::mouseDClick(form_->RBtnB, Qt::LeftButton);
        QCOMPARE(form_->EditMb->text(), QStringLiteral("681574400"));
        QVERIFY(form_->RBtnB->isChecked());
    }

    // Pressing the selected unit converts nothing, even a text that is no
    // number.
    void pressOnTheSelectedUnitConvertsNothing() {
        form_->EditMb->setText(QStringLiteral("abc"));
        QTest::mouseClick(form_->RBtnMb, Qt::LeftButton);
        QCOMPARE(form_->EditMb->text(), QStringLiteral("abc"));
        QVERIFY(form_->RBtnMb->isChecked());
    }

    // The arrow keys on a button, check box or unit move the focus along the
    // whole tab order, the units that are no tab stop included, and round
    // from one end to the other; a unit they land on is selected without
    // converting (the number now counts in the new unit). An edit box keeps
    // them for its cursor.
    void arrowKeysWalkTheWholeTabOrder_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("percentageBox");
        QTest::addColumn<QStringList>("path");  // the focus after each press
        QTest::addColumn<QString>("unit");      // the unit selected at the end

        QTest::newRow("Down on Megabyte")
            << "RBtnMb" << int(Qt::Key_Down) << false << QStringList{"RBtnKb"} << "RBtnKb";
        QTest::newRow("Right on Megabyte")
            << "RBtnMb" << int(Qt::Key_Right) << false << QStringList{"RBtnKb"} << "RBtnKb";
        QTest::newRow("Up on Megabyte to the video box")
            << "RBtnMb" << int(Qt::Key_Up) << false << QStringList{"EditVideo"} << "RBtnMb";
        QTest::newRow("Left on the first Find to Byte")
            << "BitBtn1" << int(Qt::Key_Left) << false << QStringList{"RBtnB"} << "RBtnB";
        QTest::newRow("Right from the first Find round to the hours box")
            << "BitBtn1" << int(Qt::Key_Right) << false
            << QStringList{"BitBtn2",  "BitBtn3", "BitBtn4", "ChkTop",  "ChkAdd",
                           "ChkRound", "BitBtn5", "BitBtn6", "BitBtn7", "EditHour"}
            << "RBtnMb";
        QTest::newRow("Up from Close through every unit to the video box")
            << "BitBtn6" << int(Qt::Key_Up) << false
            << QStringList{"BitBtn5", "ChkRound", "ChkAdd", "ChkTop", "BitBtn4", "BitBtn3",
                           "BitBtn2", "BitBtn1",  "RBtnB",  "RBtnKb", "RBtnMb",  "EditVideo"}
            << "RBtnMb";
        QTest::newRow("Down on the check box to the shown percentage box")
            << "ChkAdd" << int(Qt::Key_Down) << true << QStringList{"EditAdd"} << "RBtnMb";
        QTest::newRow("Left in a box moves its cursor")
            << "EditMb" << int(Qt::Key_Left) << false << QStringList{"EditMb"} << "RBtnMb";
    }
    void arrowKeysWalkTheWholeTabOrder() {
        QFETCH(QString, start);
        QFETCH(int, key);
        QFETCH(bool, percentageBox);
        QFETCH(QStringList, path);
        QFETCH(QString, unit);
        form_->ChkAdd->setChecked(percentageBox);
        form_->findChild<QWidget*>(start)->setFocus(Qt::TabFocusReason);
        QStringList visited;
        for (int press = 0; press < path.size(); ++press) {
            QTest::keyClick(form_->windowHandle(), static_cast<Qt::Key>(key));
            visited << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(visited, path);
        QVERIFY(form_->findChild<QRadioButton*>(unit)->isChecked());
        QCOMPARE(form_->form().byteType(),
                 quovara::form::FindControl(unit.toStdString())->unit.value());
        QCOMPARE(form_->EditMb->text(), QStringLiteral("650"));
        // A box entered by the keys has its whole text selected.
        const auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        if (box != nullptr && box->objectName() != start) {
            QCOMPARE(box->selectedText(), box->text());
        }
    }

    void spaceSelectsWithoutConverting() {
        form_->RBtnB->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(form_->RBtnB, Qt::Key_Space);
        QVERIFY(form_->RBtnB->isChecked());
        QCOMPARE(form_->EditMb->text(), QStringLiteral("650"));
    }

    // A failed switch shows the conversion error's message and keeps the
    // old unit; the release does not check the pressed button either.
    void failedUnitSwitchKeepsTheOldUnit() {
        form_->EditMb->setText(QStringLiteral("abc"));
        QTest::mousePress(form_->RBtnKb, Qt::LeftButton);
        QTest::mouseRelease(form_->RBtnKb, Qt::LeftButton);
        const QList<ShownBox> boxes = answerer_.takeBoxes();
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].text, QStringLiteral("'abc' is not a valid floating point value."));
        QCOMPARE(boxes[0].title, QStringLiteral("Quovara"));
        QVERIFY(form_->RBtnMb->isChecked());
        QVERIFY(!form_->RBtnKb->isChecked());
        QCOMPARE(form_->EditMb->text(), QStringLiteral("abc"));
        QCOMPARE(form_->beeps(), 0);
    }

    void editPressSelectsWholeText_data() {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<bool>("doubleClick");
        QTest::newRow("left press") << Qt::LeftButton << false;
        QTest::newRow("right press") << Qt::RightButton << false;
        QTest::newRow("middle press") << Qt::MiddleButton << false;
        // A double click would otherwise select one word only.
        QTest::newRow("double click") << Qt::LeftButton << true;
    }
    void editPressSelectsWholeText() {
        QFETCH(Qt::MouseButton, button);
        QFETCH(bool, doubleClick);
        form_->EditVideo->setText(QStringLiteral("91 0"));
        form_->EditLyd->setFocus(Qt::OtherFocusReason);
        const QPoint insideText(10, form_->EditVideo->height() / 2);
        if (doubleClick) {
            QTest::mouseDClick(form_->EditVideo, button, {}, insideText);
        } else {
            QTest::mousePress(form_->EditVideo, button, {}, insideText);
        }
        QCOMPARE(form_->EditVideo->selectedText(), QStringLiteral("91 0"));
        QCOMPARE(QApplication::focusWidget(), form_->EditVideo);
        if (!doubleClick) QTest::mouseRelease(form_->EditVideo, button, {}, insideText);
        QCOMPARE(form_->EditVideo->selectedText(), QStringLiteral("91 0"));
    }

    // Under X a middle click pastes the primary selection; here it only
    // selects.
    void middleClickDoesNotPaste() {
        if (!QGuiApplication::clipboard()->supportsSelection()) {
            QSKIP("this platform has no primary selection to paste");
        }
        QGuiApplication::clipboard()->setText(QStringLiteral("pasted"), QClipboard::Selection);
        QTest::mouseClick(form_->EditMb, Qt::MiddleButton);
        QCOMPARE(form_->EditMb->text(), QStringLiteral("650"));
        QCOMPARE(form_->EditMb->selectedText(), QStringLiteral("650"));
    }

    void percentageBoxByClick() {
        QTest::mouseClick(form_->ChkAdd, Qt::LeftButton, {},
                          QPoint(6, form_->ChkAdd->height() / 2));
        QVERIFY(form_->ChkAdd->isChecked());
        QVERIFY(form_->EditAdd->isVisible());
        QCOMPARE(form_->ChkAdd->width(), 148);
        // The percentage now counts in Find video bitrate.
        form_->EditAdd->setText(QStringLiteral("10"));
        QTest::mouseClick(form_->BitBtn4, Qt::LeftButton);
        QCOMPARE(form_->EditVideo->text(), QStringLiteral("944"));
    }

    // Stay-on-top toggles on the shown window without recreating it: same
    // place, same native window, every text and state kept.
    void alwaysOnTopKeepsTheWindow() {
        form_->EditMin->setText(QStringLiteral("45"));
        form_->RBtnB->setChecked(true);
        const QPoint place = form_->pos();
        const WId native = form_->winId();
        const QStringList texts = AllTexts(*form_);

        QTest::mouseClick(form_->ChkTop, Qt::LeftButton, {},
                          QPoint(6, form_->ChkTop->height() / 2));
        QVERIFY(form_->ChkTop->isChecked());
        QVERIFY(form_->isStayingOnTop());
        QVERIFY(form_->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
        QCOMPARE(form_->winId(), native);
        QCOMPARE(form_->pos(), place);
        QVERIFY(form_->isVisible());

        QTest::mouseClick(form_->ChkTop, Qt::LeftButton, {},
                          QPoint(6, form_->ChkTop->height() / 2));
        QVERIFY(!form_->isStayingOnTop());
        QVERIFY(!form_->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
        QCOMPARE(form_->winId(), native);
        QCOMPARE(form_->pos(), place);
        QCOMPARE(AllTexts(*form_), texts);
        QVERIFY(form_->RBtnB->isChecked());
    }

    // The error box of a top-most window: the window leaves the top-most
    // band while the box is up and is top-most again afterwards.
    void errorBoxOverATopMostWindow() {
        form_->ChkTop->setChecked(true);
        form_->EditHour->setText(QStringLiteral("0"));
        form_->EditMin->setText(QStringLiteral("0"));
        bool topMostDuringBox = true;
        answerer_.setInspector([&] {
            topMostDuringBox = form_->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint);
        });
        QTest::mouseClick(form_->BitBtn3, Qt::LeftButton);
        answerer_.setInspector({});
        QCOMPARE(answerer_.takeBoxes().size(), 1);
        QVERIFY(!topMostDuringBox);
        QVERIFY(form_->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
    }

    // The separator comes from the locale at start and again when Qt reports
    // a locale change; the commands then write with it.
    void decimalSeparatorFollowsLocaleChange() {
        const QLocale previous;
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        QEvent change(QEvent::LocaleChange);
        QCoreApplication::sendEvent(QCoreApplication::instance(), &change);
        QCOMPARE(quovara::decimalSeparator(), ',');
        form_->ChkRound->setChecked(false);
        QTest::mouseClick(form_->BitBtn4, Qt::LeftButton);
        QCOMPARE(form_->EditVideo->text(), QStringLiteral("858,074074074074"));

        QLocale::setDefault(QLocale::c());
        QCoreApplication::sendEvent(QCoreApplication::instance(), &change);
        QCOMPARE(quovara::decimalSeparator(), '.');
        QLocale::setDefault(previous);
        QCoreApplication::sendEvent(QCoreApplication::instance(), &change);
    }
};

QUOVARA_UI_TEST_MAIN(WindowHandlersTest)
#include "window_handlers_test.moc"
