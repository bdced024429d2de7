// What a screen reader is told about the window, read through Qt's
// accessibility interfaces (which the AT-SPI bridge passes on): names of the
// boxes and buttons, the check box's name without its blanks, the ':' labels
// left out, the window's role, and the reading order.
#include <QAccessible>
#include <QAccessibleInterface>

#include "Unit1.h"
#include "ui_test_support.h"

namespace {

QAccessibleInterface* Accessible(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
}

QString AccessibleName(QObject* object) { return Accessible(object)->text(QAccessible::Name); }

// The window's accessible children, by object name, in the order given.
QStringList ReadingOrder(TForm1& form) {
    QAccessibleInterface* window = Accessible(&form);
    QStringList names;
    for (int i = 0; i < window->childCount(); ++i) {
        names << window->child(i)->object()->objectName();
    }
    return names;
}

}  // namespace

class WindowAccessibilityTest : public QObject {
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

    // A frame: a window with a title bar ("filler" says nothing).
    void windowIsAFrame() {
        QCOMPARE(Accessible(form_.get())->role(), QAccessible::Window);
        QCOMPARE(AccessibleName(form_.get()), QStringLiteral("Quovara 1.6"));
    }

    void names_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");  // what the window shows, unchanged
        QTest::newRow("EditHour") << "EditHour"
                                  << "Hours"
                                  << "1";
        QTest::newRow("EditMin") << "EditMin"
                                 << "Minutes"
                                 << "30";
        QTest::newRow("EditSek") << "EditSek"
                                 << "Seconds"
                                 << "0";
        QTest::newRow("EditMb") << "EditMb"
                                << "Disk space"
                                << "650";
        QTest::newRow("EditLyd") << "EditLyd"
                                 << "Sound bitrate, Kbit/s"
                                 << "128";
        QTest::newRow("EditVideo") << "EditVideo"
                                   << "Video bitrate, Kbit/s"
                                   << "910";
        QTest::newRow("EditAdd") << "EditAdd"
                                 << "Percentage to add"
                                 << "0";
        QTest::newRow("BitBtn1") << "BitBtn1"
                                 << "Find video length"
                                 << "Find";
        QTest::newRow("BitBtn2") << "BitBtn2"
                                 << "Find disk space"
                                 << "Find";
        QTest::newRow("BitBtn3") << "BitBtn3"
                                 << "Find sound bitrate"
                                 << "Find";
        QTest::newRow("BitBtn4") << "BitBtn4"
                                 << "Find video bitrate"
                                 << "Find";
        // The rest keep the names their captions give them.
        QTest::newRow("BitBtn5") << "BitBtn5"
                                 << "Round all"
                                 << "Round all";
        QTest::newRow("RBtnKb") << "RBtnKb"
                                << "Kilobyte"
                                << "Kilobyte";
        QTest::newRow("ChkTop") << "ChkTop"
                                << "Always on top"
                                << "Always on top";
    }
    void names() {
        QFETCH(QString, control);
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QObject* object = form_->findChild<QObject*>(control);
        QVERIFY(object != nullptr);
        QCOMPARE(AccessibleName(object), name);
        const QVariant shown = object->property("text");
        QCOMPARE(shown.toString(), caption);
    }

    // Checked, its caption makes room for the percentage box with blanks,
    // which a screen reader would read out one by one.
    void checkBoxNamedWithoutBlanks() {
        for (bool checked : {false, true}) {
            form_->ChkAdd->setChecked(checked);
            QCOMPARE(AccessibleName(form_->ChkAdd), QStringLiteral("Add % to video bitrate"));
        }
        QCOMPARE(form_->ChkAdd->text(), QStringLiteral("Add          % to video bitrate"));
    }

    // Tab order first, the row captions after; the ':' labels not at all.
    void readingOrderIsTabOrder() {
        const QStringList expected = {"EditHour",  "EditMin",  "EditSek", "EditMb",  "EditLyd",
                                      "EditVideo", "RBtnMb",   "RBtnKb",  "RBtnB",   "BitBtn1",
                                      "BitBtn2",   "BitBtn3",  "BitBtn4", "ChkTop",  "ChkAdd",
                                      "EditAdd",   "ChkRound", "BitBtn5", "BitBtn6", "BitBtn7",
                                      "Label1",    "Label2",   "Label3",  "Label4"};
        QCOMPARE(ReadingOrder(*form_), expected);
        QAccessibleInterface* window = Accessible(form_.get());
        for (int i = 0; i < window->childCount(); ++i) {
            QCOMPARE(window->indexOfChild(window->child(i)), i);
            QCOMPARE(window->child(i)->parent(), window);
        }
        for (QLabel* colon : {form_->Label5, form_->Label6}) {
            QCOMPARE(colon->text(), QStringLiteral(":"));
            QCOMPARE(window->indexOfChild(Accessible(colon)), -1);
        }
    }

    // Each row's caption is offered as the label of the box that starts it.
    void captionsLabelTheirBoxes() {
        const QList<std::pair<QLabel*, QWidget*>> rows = {{form_->Label1, form_->EditHour},
                                                          {form_->Label2, form_->EditMb},
                                                          {form_->Label3, form_->EditLyd},
                                                          {form_->Label4, form_->EditVideo}};
        for (const auto& [caption, box] : rows) {
            const auto labels = Accessible(box)->relations(QAccessible::Label);
            QCOMPARE(labels.size(), 1);
            QCOMPARE(labels.first().first->object(), caption);
        }
    }

private:
    ErrorBoxAnswerer answerer_;
    SettingsFolder folder_;
    std::unique_ptr<TForm1> form_;
};

QUOVARA_UI_TEST_MAIN(WindowAccessibilityTest)
#include "window_accessibility_test.moc"
