// Dropping on the window, through the drop events that Qt's platform layer
// sends to the window (enter, move, drop), which Qt routes to the control
// under the point: a media file fills the three length boxes wherever it
// lands, anything else dropped beeps and changes nothing, text is taken by
// the edit boxes as before, and FFmpeg's libraries never enter the window.
#include <QFile>
#include <QMimeData>
#include <QUrl>
#include <QWindow>
#include <memory>

#include "Unit1.h"
#include "controls/MediaDrop.h"
#include "number_text.h"
#include "ui_test_support.h"

namespace {

const QString kFixtures = QStringLiteral(QUOVARA_MEDIA_FIXTURES);

QStringList AllTexts(const TForm1& form) {
    QStringList texts;
    for (const QLineEdit* edit : {form.EditHour, form.EditMin, form.EditSek, form.EditMb,
                                  form.EditLyd, form.EditVideo, form.EditAdd}) {
        texts << edit->text();
    }
    return texts;
}

QMimeData* FilesData(const QStringList& names) {
    auto* data = new QMimeData;
    QList<QUrl> urls;
    for (const QString& name : names) urls << QUrl::fromLocalFile(kFixtures + u'/' + name);
    data->setUrls(urls);
    return data;
}

QMimeData* TextData(const QString& text) {
    auto* data = new QMimeData;
    data->setText(text);
    return data;
}

// What the drag ended as.
struct DragResult {
    bool accepted = false;
    Qt::DropAction action = Qt::IgnoreAction;
};

// A drag that enters the window over the middle of `target`, moves there and
// is released, as the platform layer delivers one: a release follows only
// an accepted move, else the drag leaves.
DragResult DropOn(TForm1& form, QWidget* target, QMimeData* data,
                  Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction) {
    const std::unique_ptr<QMimeData> owned(data);
    QWindow* window = form.windowHandle();
    const QPoint point = target->mapTo(&form, target->rect().center());
    QDragEnterEvent enter(point, actions, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &enter);
    QDragMoveEvent move(point, actions, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &move);
    if (!move.isAccepted()) {
        QDragLeaveEvent leave;
        QCoreApplication::sendEvent(window, &leave);
        return {};
    }
    QDropEvent drop(point, actions, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &drop);
    return {drop.isAccepted(), drop.dropAction()};
}

// Whether this process has mapped a library whose name holds `name`.
bool LibraryMapped(const QByteArray& name) {
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(name);
}

}  // namespace

class WindowDropTest : public WindowTestFixture {
    Q_OBJECT

public:
    WindowDropTest() : WindowTestFixture(Start::Exposed) {}

private slots:
    void initTestCase() {
        SetMediaProbeForDrops(QStringLiteral(QUOVARA_MEDIA_PROBE));
        QVERIFY2(QFile::exists(kFixtures + QStringLiteral("/film.mkv")),
                 "the media files are missing");
    }

    void mediaFileFillsTheLength_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QStringList>("length");

        const QStringList film = {"1", "2", "5.5"};
        QTest::newRow("Matroska on a label") << "film.mkv"
                                             << "Label1" << film;
        QTest::newRow("MP4 on the disk-space box") << "film.mp4"
                                                   << "EditMb" << film;
        QTest::newRow("MP4 on the hours box") << "film.mp4"
                                              << "EditHour" << film;
        QTest::newRow("FLAC on a Find button") << "sound.flac"
                                               << "BitBtn4" << QStringList{"0", "1", "30.25"};
        QTest::newRow("FLAC on a unit") << "sound.flac"
                                        << "RBtnKb" << QStringList{"0", "1", "30.25"};
    }
    void mediaFileFillsTheLength() {
        QFETCH(QString, file);
        QFETCH(QString, target);
        QFETCH(QStringList, length);
        auto* control = form_->findChild<QWidget*>(target);
        QVERIFY(control != nullptr);
        const QStringList before = AllTexts(*form_);

        const DragResult result = DropOn(*form_, control, FilesData({file}));

        QVERIFY(result.accepted);
        QStringList expected = before;
        expected[0] = length[0];
        expected[1] = length[1];
        expected[2] = length[2];
        QCOMPARE(AllTexts(*form_), expected);
        QCOMPARE(form_->beeps(), 0);
        QVERIFY(form_->RBtnMb->isChecked());
    }

    void secondsFollowTheDecimalSeparator() {
        quovara::setDecimalSeparator(',');
        DropOn(*form_, form_->Label2, FilesData({"sound.flac"}));
        quovara::setDecimalSeparator('.');
        QCOMPARE(form_->EditSek->text(), QStringLiteral("30,25"));
    }

    void notMediaBeepsAndChangesNothing_data() {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("target");

        QTest::newRow("text file named .mkv") << QStringList{"text.mkv"} << "Label1";
        QTest::newRow("still picture") << QStringList{"picture.png"} << "Label1";
        // Opening a FIFO with no writer would wait for ever.
        QTest::newRow("FIFO") << QStringList{"fifo"} << "Label1";
        QTest::newRow("folder") << QStringList{"folder"} << "EditSek";
        QTest::newRow("missing file") << QStringList{"missing.mkv"} << "Label1";
        QTest::newRow("two films") << QStringList{"film.mkv", "film.mp4"} << "Label1";
    }
    void notMediaBeepsAndChangesNothing() {
        QFETCH(QStringList, files);
        QFETCH(QString, target);
        form_->EditSek->setText(QStringLiteral("7"));
        const QStringList before = AllTexts(*form_);

        DropOn(*form_, form_->findChild<QWidget*>(target), FilesData(files));

        QCOMPARE(AllTexts(*form_), before);
        QCOMPARE(form_->beeps(), 1);
    }

    // The source keeps its file: the window takes a copy (or a link), never a
    // move; a drag that offers only a move is refused.
    void fileIsNeverMoved() {
        QCOMPARE(DropOn(*form_, form_->Label1, FilesData({"film.mkv"})).action, Qt::CopyAction);
        QCOMPARE(
            DropOn(*form_, form_->Label1, FilesData({"film.mkv"}), Qt::MoveAction | Qt::LinkAction)
                .action,
            Qt::LinkAction);
        form_->EditHour->setText(QStringLiteral("9"));
        QVERIFY(!DropOn(*form_, form_->Label1, FilesData({"film.mkv"}), Qt::MoveAction).accepted);
        QCOMPARE(form_->EditHour->text(), QStringLiteral("9"));
    }

    // Text goes into the edit box it is dropped on, as a line edit takes it;
    // on the window itself it is refused, with no beep.
    void textDropsAsBefore() {
        form_->EditSek->clear();
        QVERIFY(DropOn(*form_, form_->EditSek, TextData(QStringLiteral("42"))).accepted);
        QCOMPARE(form_->EditSek->text(), QStringLiteral("42"));

        const QStringList before = AllTexts(*form_);
        QVERIFY(!DropOn(*form_, form_->Label1, TextData(QStringLiteral("42"))).accepted);
        QVERIFY(!DropOn(*form_, form_->BitBtn1, TextData(QStringLiteral("42"))).accepted);
        QCOMPARE(AllTexts(*form_), before);
        QCOMPARE(form_->beeps(), 0);
    }

    // A web address is text to the window, not a file to read.
    void webAddressIsText() {
        auto* data = new QMimeData;
        data->setUrls({QUrl(QStringLiteral("https://example.org/film.mkv"))});
        data->setText(QStringLiteral("https://example.org/film.mkv"));
        const QStringList before = AllTexts(*form_);
        QVERIFY(!DropOn(*form_, form_->Label1, data).accepted);
        QCOMPARE(AllTexts(*form_), before);
        QCOMPARE(form_->beeps(), 0);
    }

    // The demuxer runs in the probe's process: neither a window nor a drop
    // maps FFmpeg's libraries into this one.
    void ffmpegStaysOutOfTheWindow() {
        QVERIFY(!LibraryMapped("libavformat"));
        DropOn(*form_, form_->Label1, FilesData({"film.mkv"}));
        QCOMPARE(form_->EditSek->text(), QStringLiteral("5.5"));
        QVERIFY(!LibraryMapped("libavformat"));
        QVERIFY(!LibraryMapped("libavcodec"));
    }
};

QUOVARA_UI_TEST_MAIN(WindowDropTest)
#include "window_drop_test.moc"
