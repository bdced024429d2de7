// The handlers: each command button's main path and failure as the user sees
// it (texts, beep or error box), the unit switch on mouse presses only, the
// edit boxes' select-all, the check boxes' handlers, the error report's
// full-stop rule and the decimal separator from the locale.
#include <QClipboard>
#include <QLocale>
#include <QWindow>

#include "Unit1.h"
#include "number_text.h"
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

const QStringList kDefaultTexts = {"EditHour=1",  "EditMin=30",    "EditSek=0", "EditMb=650",
                                   "EditLyd=128", "EditVideo=910", "EditAdd=0"};

}  // namespace

class WindowHandlersTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        QVERIFY(folder_.isValid());
        form_ = std::make_unique<TForm1>(folder_.settingsPath());
        form_->show();
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    }
    void cleanup() {
        form_.reset();
        QCOMPARE(answerer_.takeBoxes().size(), 0);
    }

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
        // ChkRound is read from the window when the command runs.
        QTest::newRow("find disk space unrounded")
            << "BitBtn2" << QStringList{} << false << QStringList{"EditMb=684.228515625"} << 0
            << QString();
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
        // A conversion error is answered by the beep alone, even from the
        // hidden percentage box; empty fields still became "0".
        QTest::newRow("find with a field that is no number")
            << "BitBtn4" << QStringList{"EditAdd=abc", "EditSek="} << true
            << QStringList{"EditSek=0"} << 1 << QString();
        QTest::newRow("round all with a field that is no number")
            << "BitBtn5" << QStringList{"EditHour=1.5", "EditMin=x"} << true
            << QStringList{"EditHour=2"} << 1 << QString();
        // Arithmetic failures reach the error box; nothing is written.
        QTest::newRow("find video bitrate of a zero length")
            << "BitBtn4" << QStringList{"EditHour=0", "EditMin=0"} << true << QStringList{} << 0
            << "Floating point division by zero.";
        QTest::newRow("find video length of zero rates")
            << "BitBtn1" << QStringList{"EditLyd=0", "EditVideo=0"} << true << QStringList{} << 0
            << "Floating point division by zero.";
        QTest::newRow("find sound bitrate of nothing at all")
            << "BitBtn3" << QStringList{"EditHour=0", "EditMin=0", "EditMb=0"} << true
            << QStringList{} << 0 << "Invalid floating point operation.";
        // Round all stops at the failing field, keeping what it rounded.
        QTest::newRow("round all beyond the 64-bit range")
            << "BitBtn5" << QStringList{"EditHour=1.4", "EditLyd=1E30"} << true
            << QStringList{"EditHour=1"} << 0 << "Invalid floating point operation.";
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

    // Space and Enter on a focused button run its command too.
    void keyboardRunsAFocusedButton() {
        form_->BitBtn4->setFocus(Qt::TabFocusReason);
        QTest::keyClick(form_->BitBtn4, Qt::Key_Space);
        QCOMPARE(form_->EditVideo->text(), QStringLiteral("858"));
    }

    // Enter in an edit box runs no command: no button is a default one.
    void enterInAnEditBoxRunsNothing() {
        form_->EditVideo->setFocus(Qt::TabFocusReason);
        QTest::keyClick(form_->EditVideo, Qt::Key_Return);
        QTest::keyClick(form_->EditVideo, Qt::Key_Escape);
        QCOMPARE(AllTexts(*form_), kDefaultTexts);
        QVERIFY(form_->isVisible());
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

    // The arrow keys select without converting: the number now counts in
    // the new unit.
    void downArrowSelectsWithoutConverting() {
        form_->RBtnMb->setFocus(Qt::TabFocusReason);
        QTest::keyClick(form_->RBtnMb, Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), form_->RBtnKb);
        QVERIFY(form_->RBtnKb->isChecked());
        QCOMPARE(form_->EditMb->text(), QStringLiteral("650"));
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

    void fullStopRule_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("letter") << "Stream write error"
                                << "Stream write error.";
        QTest::newRow("digit") << "code 7"
                               << "code 7.";
        QTest::newRow("colon") << "reason:"
                               << "reason:.";
        QTest::newRow("question mark") << "why?"
                                       << "why?.";
        // '/' is the first code above '.', the boundary of the rule.
        QTest::newRow("slash") << "a/"
                               << "a/.";
        QTest::newRow("full stop") << "Done."
                                   << "Done.";
        QTest::newRow("exclamation") << "Stop!"
                                     << "Stop!";
        QTest::newRow("parenthesis") << "(x)"
                                     << "(x)";
        QTest::newRow("percent") << "100%"
                                 << "100%";
        QTest::newRow("quotation mark") << "'x'"
                                        << "'x'";
        QTest::newRow("blank") << "x "
                               << "x ";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("beyond ASCII") << "Fehler ä"
                                      << "Fehler ä.";
    }
    void fullStopRule() {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QCOMPARE(QuovaraApplication::MessageWithFullStop(message), shown);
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

private:
    ErrorBoxAnswerer answerer_;
    SettingsFolder folder_;
    std::unique_ptr<TForm1> form_;
};

QUOVARA_UI_TEST_MAIN(WindowHandlersTest)
#include "window_handlers_test.moc"
