// Start-up and closing: the settings file restored into the window (or the
// window's defaults without one), the placement at the first show, the error
// box of an unreadable file before the window, and every way of closing
// saving the settings, with a failed save keeping the window open.
#include <QClipboard>
#include <QCloseEvent>
#include <QFile>
#include <QScreen>
#include <QWindow>

#include "Unit1.h"
#include "settings_qt.h"
#include "shown_text.h"
#include "ui_test_support.h"

namespace {

const QByteArray kDefaultFile =
    "[Quovara]\r\nxPos=192\r\nyPos=107\r\nHours=1\r\nMinutes=30\r\nSeconds=0\r\n"
    "Megabyte=650\r\nSound=128\r\nVideo=910\r\nByteType=0\r\nAlwaysOnTop=0\r\nAdd=0\r\n"
    "AddValue=0\r\nRound=1\r\n";

// Where the window's outer frame lies when centred on the primary screen.
QPoint CentredOnPrimaryScreen(const TForm1& form) {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QSize outer = form.frameGeometry().size();
    return {screen.x() + qMax(0, (screen.width() - outer.width()) / 2),
            screen.y() + qMax(0, (screen.height() - outer.height()) / 2)};
}

void MakeReadOnly(const QString& path) {
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
}

void MakeWritable(const QString& path, QFileDevice::Permissions extra = {}) {
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | extra);
}

}  // namespace

class WindowLifecycleTest : public WindowTestFixture {
    Q_OBJECT

public:
    WindowLifecycleTest() : WindowTestFixture(Start::NoWindow) {}

private slots:

    void startUp_data() {
        QTest::addColumn<QByteArray>("file");  // null: no settings file
        QTest::addColumn<QPoint>("place");     // ignored when centred
        QTest::addColumn<bool>("centred");
        QTest::addColumn<bool>("percentageBox");
        QTest::addColumn<bool>("onTop");
        QTest::addColumn<QString>("hours");

        QTest::newRow("no file") << QByteArray() << QPoint(192, 107) << false << false << false
                                 << "1";
        QTest::newRow("the default file")
            << kDefaultFile << QPoint(192, 107) << false << false << false << "1";
        // Add=1 runs ChkAddClick while the window is still hidden.
        QTest::newRow("Add=1") << QByteArray(
                                      "xPos=10\r\nyPos=20\r\nHours=2\r\nAdd=1\r\nAddValue=5\r\n")
                               << QPoint(10, 20) << false << true << false << "2";
        // The window is top-most from its first show, without a click.
        QTest::newRow("AlwaysOnTop=1") << QByteArray("xPos=10\r\nyPos=20\r\nAlwaysOnTop=1\r\n")
                                       << QPoint(10, 20) << false << false << true << "";
        // A position that is no number centres the window; the rest loads.
        QTest::newRow("xPos=abc") << QByteArray("xPos=abc\r\nyPos=20\r\nHours=3\r\n") << QPoint()
                                  << true << false << false << "3";
        // A negative edge (a window left of the primary screen) centres it.
        QTest::newRow("negative left edge")
            << QByteArray("xPos=-8\r\nyPos=20\r\n") << QPoint() << true << false << false << "";
        QTest::newRow("negative top edge")
            << QByteArray("xPos=8\r\nyPos=-1\r\n") << QPoint() << true << false << false << "";
        // An edge at 0 is not below 0, and a place beyond the screen is kept.
        QTest::newRow("edges at zero")
            << QByteArray("xPos=0\r\nyPos=0\r\n") << QPoint(0, 0) << false << false << false << "";
        QTest::newRow("beyond the screen") << QByteArray("xPos=5000\r\nyPos=5000\r\n")
                                           << QPoint(5000, 5000) << false << false << false << "";
    }
    void startUp() {
        QFETCH(QByteArray, file);
        QFETCH(QPoint, place);
        QFETCH(bool, centred);
        QFETCH(bool, percentageBox);
        QFETCH(bool, onTop);
        QFETCH(QString, hours);
        SettingsFolder folder;
        if (!file.isNull()) QVERIFY(folder.write(file));

        TForm1 form(folder.settingsPath());
        QCOMPARE(quovara::DisplayPath(form.form().settingsLocation()), folder.settingsPath());
        QVERIFY(form.form().holdsSettingsList());
        QCOMPARE(form.isStayingOnTop(), onTop);
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));

        QCOMPARE(form.pos(), centred ? CentredOnPrimaryScreen(form) : place);
        QCOMPARE(form.EditHour->text(), hours);
        QCOMPARE(form.EditAdd->isVisible(), percentageBox);
        QCOMPARE(form.ChkAdd->width(), percentageBox ? 148 : 121);
        QCOMPARE(form.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint), onTop);
        QCOMPARE(form.ChkTop->isChecked(), onTop);
        QCOMPARE(QApplication::focusWidget(), form.EditHour);
        QCOMPARE(form.EditHour->selectedText(), hours);
    }

    // The production window finds its file by the path rule.
    void productionPathRule() {
        TForm1 form;
        QCOMPARE(quovara::DisplayPath(form.form().settingsLocation()),
                 quovara::DisplayPath(quovara::BuildSettingsPath()));
    }

    // The first close in a fresh folder writes the 14 lines of the default
    // state and releases the list.
    void firstCloseWritesTheDefaults() {
        SettingsFolder folder;
        TForm1 form(folder.settingsPath());
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QVERIFY(form.close());
        QCOMPARE(folder.read(), kDefaultFile);
        QVERIFY(!form.form().holdsSettingsList());
    }

    void everyWayOfClosingSaves_data() {
        QTest::addColumn<int>("way");
        QTest::newRow("Close button") << 0;
        QTest::newRow("close request from the window system") << 1;
        QTest::newRow("close()") << 2;
    }
    void everyWayOfClosingSaves() {
        QFETCH(int, way);
        SettingsFolder folder;
        TForm1 form(folder.settingsPath());
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.EditLyd->setText(QStringLiteral("192"));
        if (way == 0) QTest::mouseClick(form.BitBtn6, Qt::LeftButton);
        // What the title bar's close box, Alt+F4 and the taskbar send.
        if (way == 1) {
            QCloseEvent request;
            QCoreApplication::sendEvent(form.windowHandle(), &request);
        }
        if (way == 2) form.close();
        QVERIFY(!form.isVisible());
        QVERIFY(folder.read().contains("\r\nSound=192\r\n"));
        QVERIFY(!form.form().holdsSettingsList());
    }

    // Lines pasted into a box never become keys of their own in the file:
    // the next start has the video bitrate, the stacking and Round as they
    // were.
    void pastedLinesStayOutOfTheFile() {
        SettingsFolder folder;
        {
            TForm1 form(folder.settingsPath());
            form.show();
            QVERIFY(QTest::qWaitForWindowActive(&form));
            form.EditMb->setFocus(Qt::TabFocusReason);
            QGuiApplication::clipboard()->setText(
                QStringLiteral("700\nVideo=1\nAlwaysOnTop=1\nRound=0"));
            QTest::keyClick(form.windowHandle(), Qt::Key_V, Qt::ControlModifier);
            QVERIFY(form.close());
        }
        QCOMPARE(folder.read(), QByteArray(kDefaultFile).replace("Megabyte=650", "Megabyte=700"));
        TForm1 next(folder.settingsPath());
        QCOMPARE(next.EditVideo->text(), QStringLiteral("910"));
        QVERIFY(!next.isStayingOnTop());
        QVERIFY(next.ChkRound->isChecked());
    }

    // Texts of any length load and save whole, and a loaded box shows the
    // start of its text.
    void longTextsLoadAndSaveWhole() {
        SettingsFolder folder;
        const QByteArray sound(40000, '7');
        QVERIFY(folder.write("xPos=10\r\nyPos=20\r\nSound=" + sound + "\r\n"));
        TForm1 form(folder.settingsPath());
        QCOMPARE(form.form().text(quovara::Field::EditLyd), sound.toStdString());
        QCOMPARE(form.EditLyd->text(), QString::fromLatin1(sound.left(quovara::kShownTextLimit)));
        QCOMPARE(form.EditLyd->cursorPosition(), 0);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QVERIFY(form.close());
        QVERIFY(folder.read().contains("\r\nSound=" + sound + "\r\n"));
    }

    // A close request after the list was released (a second Close waiting in
    // the queue) neither crashes nor saves again.
    void closeAfterReleaseTouchesNothing() {
        SettingsFolder folder;
        TForm1 form(folder.settingsPath());
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QVERIFY(form.close());
        QVERIFY(QFile::remove(folder.settingsPath()));
        QCloseEvent late;
        form.FormClose(&late);
        QVERIFY(late.isAccepted());
        QVERIFY(!folder.exists());
    }

    // A settings file that cannot be opened: its error box comes before the
    // window, which then opens with the defaults at its layout's place and
    // closes normally.
    void unreadableSettingsFile() {
        if (RerunAsUnprivilegedUserIfRoot("unreadableSettingsFile")) return;
        SettingsFolder folder;
        QVERIFY(folder.write("xPos=10\r\nyPos=20\r\nHours=7\r\n"));
        QFile::setPermissions(folder.settingsPath(), {});

        TForm1 form(folder.settingsPath());
        const QList<ShownBox> boxes = answerer_.takeBoxes();
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].text, "Cannot open file " + folder.settingsPath() + ".");
        QCOMPARE(boxes[0].title, QStringLiteral("Quovara"));
        QCOMPARE(boxes[0].icon, QMessageBox::Critical);
        QVERIFY(!form.isVisible());

        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(form.pos(), QPoint(192, 107));
        QCOMPARE(form.EditHour->text(), QStringLiteral("1"));
        MakeWritable(folder.settingsPath());
        QVERIFY(form.close());
        QCOMPARE(folder.read(), kDefaultFile);
    }

    // A settings file that cannot be written keeps the window open at every
    // close, with the error box; once it is writable, the next close saves.
    void unwritableSettingsFile() {
        if (RerunAsUnprivilegedUserIfRoot("unwritableSettingsFile")) return;
        SettingsFolder folder;
        QVERIFY(folder.write(kDefaultFile));
        MakeReadOnly(folder.settingsPath());
        TForm1 form(folder.settingsPath());
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.EditLyd->setText(QStringLiteral("192"));
        const QString expected = "Cannot create file " + folder.settingsPath() + ".";

        for (int attempt = 0; attempt < 2; ++attempt) {
            QTest::mouseClick(form.BitBtn6, Qt::LeftButton);
            const QList<ShownBox> boxes = answerer_.takeBoxes();
            QCOMPARE(boxes.size(), 1);
            QCOMPARE(boxes[0].text, expected);
            QVERIFY(form.isVisible());
            QVERIFY(form.form().holdsSettingsList());
            QCOMPARE(folder.read(), kDefaultFile);
        }

        MakeWritable(folder.settingsPath());
        QTest::mouseClick(form.BitBtn6, Qt::LeftButton);
        QVERIFY(!form.isVisible());
        QVERIFY(folder.read().contains("\r\nSound=192\r\n"));
        QVERIFY(!form.form().holdsSettingsList());
    }
};

QUOVARA_UI_TEST_MAIN(WindowLifecycleTest)
#include "window_lifecycle_test.moc"
