// The window natively on Wayland, in a real compositor (weston, started by
// with_weston.sh): closing keeps the position the window was given, since
// the platform cannot report one; stay-on-top, which the platform cannot
// give, keeps its check box and is saved; and the maximise box that Qt's own
// title bar draws cannot end the program or resize the window.
#include <QCloseEvent>
#include <QGuiApplication>
#include <QWindow>

#include "Unit1.h"
#include "ui_test_support.h"

namespace {

// The value of `key` in the settings file's bytes, or a null array.
QByteArray SavedValue(const QByteArray& file, const QByteArray& key) {
    for (const QByteArray& line : file.split('\n')) {
        if (line.startsWith(key + '=')) return line.mid(key.size() + 1).chopped(1);  // CR
    }
    return {};
}

// What Qt's title bar does when its close box is pressed: a close request to
// the platform window.
void PressCloseBox(TForm1& form) {
    QCloseEvent close;
    QCoreApplication::sendEvent(form.windowHandle(), &close);
}

// What Qt's title bar does when its maximise box is pressed.
void PressMaximiseBox(TForm1& form) {
    QWindow* window = form.windowHandle();
    window->setWindowStates(window->windowStates() ^ Qt::WindowMaximized);
}

// Lets the compositor answer and the window paint a few frames.
void PaintFor(TForm1& form, int milliseconds) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < milliseconds) {
        form.update();
        QTest::qWait(20);
    }
}

}  // namespace

class WindowWaylandTest : public WindowTestFixture {
    Q_OBJECT

public:
    WindowWaylandTest() : WindowTestFixture(Start::NoWindow) {}

private slots:
    void initTestCase() { QCOMPARE(QGuiApplication::platformName(), QStringLiteral("wayland")); }

    void closingKeepsTheGivenPosition_data() {
        QTest::addColumn<QByteArray>("file");  // null: no settings file
        QTest::addColumn<QByteArray>("xPos");
        QTest::addColumn<QByteArray>("yPos");
        QTest::newRow("the last run's place")
            << QByteArray("xPos=300\r\nyPos=200\r\n") << QByteArray("300") << QByteArray("200");
        QTest::newRow("no file: the layout's place")
            << QByteArray() << QByteArray("192") << QByteArray("107");
        // A window that X would centre: the next start under X centres it too.
        QTest::newRow("a place left of the screen")
            << QByteArray("xPos=-8\r\nyPos=20\r\n") << QByteArray("-8") << QByteArray("20");
    }
    void closingKeepsTheGivenPosition() {
        QFETCH(QByteArray, file);
        QFETCH(QByteArray, xPos);
        QFETCH(QByteArray, yPos);
        SettingsFolder folder;
        if (!file.isNull()) QVERIFY(folder.write(file));
        TForm1 form(folder.settingsPath());
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        PaintFor(form, 100);
        PressCloseBox(form);
        QVERIFY(!form.isVisible());
        QCOMPARE(SavedValue(folder.read(), "xPos"), xPos);
        QCOMPARE(SavedValue(folder.read(), "yPos"), yPos);
    }

    // The compositor keeps the window among the others; the option stays
    // checked, nothing fails, and the next start under X is top-most.
    void stayOnTopKeepsItsCheckBox() {
        SettingsFolder folder;
        QVERIFY(folder.write("xPos=300\r\nyPos=200\r\nAlwaysOnTop=1\r\n"));
        TForm1 form(folder.settingsPath());
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.ChkTop->click();
        PaintFor(form, 100);
        QVERIFY(!form.ChkTop->isChecked());
        form.ChkTop->click();
        PaintFor(form, 100);
        QVERIFY(form.ChkTop->isChecked());
        PressCloseBox(form);
        QCOMPARE(SavedValue(folder.read(), "AlwaysOnTop"), QByteArray("1"));
        QCOMPARE(SavedValue(folder.read(), "xPos"), QByteArray("300"));
    }

    // Weston maximises even a fixed-size window; one that kept its size
    // would lose its connection (and the program) at the next frame.
    void maximiseBoxLeavesTheWindowAsItWas() {
        SettingsFolder folder;
        QVERIFY(folder.write("xPos=300\r\nyPos=200\r\nHours=7\r\n"));
        TForm1 form(folder.settingsPath());
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        const QSize fixed = form.size();
        for (int press = 0; press < 2; ++press) {
            PressMaximiseBox(form);
            PaintFor(form, 300);
            QTRY_VERIFY(!form.isMaximized());
            QTRY_COMPARE(form.size(), fixed);
            QCOMPARE(form.minimumSize(), fixed);
            QCOMPARE(form.maximumSize(), fixed);
        }
        form.EditHour->setText(QStringLiteral("8"));
        PaintFor(form, 100);
        PressCloseBox(form);
        QCOMPARE(SavedValue(folder.read(), "Hours"), QByteArray("8"));
        QCOMPARE(SavedValue(folder.read(), "xPos"), QByteArray("300"));
    }
};

QUOVARA_UI_TEST_MAIN(WindowWaylandTest)
#include "window_wayland_test.moc"
