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

class WindowAccessibilityTest : public WindowTestFixture {
    Q_OBJECT

public:
    WindowAccessibilityTest() : WindowTestFixture(Start::Made) {}

private slots:
    // A frame: a window with a title bar ("filler" says nothing).
    void windowIsAFrame() {
        QCOMPARE(Accessible(form_.get())->role(), QAccessible::Window);
        QCOMPARE(AccessibleName(form_.get()), LayoutText(quovara::form::kWindow.caption));
    }

    // Every control that a screen reader reads, under the layout's name,
    // with the caption the window shows unchanged.
    void names_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        for (const quovara::form::Control& control : quovara::form::kControls) {
            if (control.decorative) continue;
            QTest::newRow(qPrintable(LayoutText(control.name)))
                << LayoutText(control.name) << LayoutText(quovara::form::AccessibleName(control))
                << LayoutText(control.text);
        }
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
        QStringList expected;
        for (const quovara::form::Control* control : quovara::form::TabOrder()) {
            expected << LayoutText(control->name);
        }
        for (const quovara::form::Control& control : quovara::form::kControls) {
            if (control.kind == quovara::form::ControlKind::Label && !control.decorative) {
                expected << LayoutText(control.name);
            }
        }
        QCOMPARE(expected.size(), 24);
        QCOMPARE(ReadingOrder(*form_), expected);
        QAccessibleInterface* window = Accessible(form_.get());
        for (int i = 0; i < window->childCount(); ++i) {
            QCOMPARE(window->indexOfChild(window->child(i)), i);
            QCOMPARE(window->child(i)->parent(), window);
        }
        for (QLabel* colon : {form_->Label5, form_->Label6}) {
            QVERIFY(quovara::form::FindControl(colon->objectName().toStdString())->decorative);
            QCOMPARE(colon->text(), QStringLiteral(":"));
            QCOMPARE(window->indexOfChild(Accessible(colon)), -1);
        }
    }

    // Each row's caption is offered as the label of the box that starts it.
    void captionsLabelTheirBoxes() {
        int rows = 0;
        for (const quovara::form::Control& control : quovara::form::kControls) {
            if (control.labels.empty()) continue;
            ++rows;
            auto* caption = form_->findChild<QLabel*>(LayoutText(control.name));
            auto* box = form_->findChild<QWidget*>(LayoutText(control.labels));
            QVERIFY(caption != nullptr && box != nullptr);
            const auto labels = Accessible(box)->relations(QAccessible::Label);
            QCOMPARE(labels.size(), 1);
            QCOMPARE(labels.first().first->object(), caption);
        }
        QCOMPARE(rows, 4);
    }
};

QUOVARA_UI_TEST_MAIN(WindowAccessibilityTest)
#include "window_accessibility_test.moc"
