/*
 * Backs the window tests: the fixture makes a window on a settings file in a scratch folder, while
 * a polling timer records and closes message boxes. Teardown expects that record to be empty, so a
 * test that provokes a box has to call takeBoxes() itself. The rerun function stands apart from
 * the fixture: it starts a copy of the running program under another user id and reports a bad
 * outcome as a failure of the calling test.
 */
#include "ui_test_support.h"

#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

#include "settings.h"

namespace {

constexpr int kAnswerIntervalMs = 10;
constexpr int kChildDeadlineMs = 120000;

}  // namespace

ErrorBoxAnswerer::ErrorBoxAnswerer() {
    timer_.setInterval(kAnswerIntervalMs);
    connect(&timer_, &QTimer::timeout, this, &ErrorBoxAnswerer::answerActiveBox);
    timer_.start();
}

QList<ShownBox> ErrorBoxAnswerer::takeBoxes() {
    QList<ShownBox> boxes;
    boxes.swap(boxes_);
    return boxes;
}

void ErrorBoxAnswerer::answerActiveBox() {
    // With no modal widget, or one of another kind, the cast gives null and the tick does nothing.
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || !box->isVisible()) return;
    boxes_.append({box->windowTitle(), box->text(), box->icon(), box->standardButtons()});
    if (inspector_) inspector_();
    // A box without an OK button yields null here; reject() closes it instead.
    if (QAbstractButton* ok = box->button(QMessageBox::Ok)) {
        ok->click();
    } else {
        box->reject();
    }
}

SettingsFolder::SettingsFolder() {
    // Readable by every user: the unprivileged child creates its own.
    QFile::setPermissions(dir_.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                           QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                           QFileDevice::ExeOther);
}

QString SettingsFolder::settingsPath() const {
    return dir_.filePath(QString::fromLatin1(quovara::kSettingsFileName));
}

bool SettingsFolder::write(const QByteArray& bytes) const {
    QFile file(settingsPath());
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

// A missing or unreadable file gives the same empty result as an empty one; exists() tells a
// missing file apart.
QByteArray SettingsFolder::read() const {
    QFile file(settingsPath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool SettingsFolder::exists() const { return QFileInfo(settingsPath()).isFile(); }

void WindowTestFixture::setUp() {
    if (start_ != Start::NoWindow) openWindow(start_);
}

void WindowTestFixture::tearDown() {
    // The window goes before the count, so a box raised by its destruction is counted too.
    form_.reset();
    QCOMPARE(answerer_.takeBoxes().size(), 0);
}

void WindowTestFixture::openWindow(Start start) {
    // A failing QVERIFY returns from this function alone, so form_ may still be null when the
    // caller goes on.
    QVERIFY(folder_.isValid());
    form_ = std::make_unique<TForm1>(folder_.settingsPath());
    if (start == Start::Exposed) {
        form_->show();
        QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    }
    if (start == Start::Active) {
        form_->show();
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    }
}

bool RerunAsUnprivilegedUserIfRoot(const char* testFunction) {
    if (geteuid() != 0) return false;
    QTemporaryDir folder;
    const QString copy = folder.filePath(QStringLiteral("ui_test"));
    const bool prepared =
        folder.isValid() && QFile::copy(QCoreApplication::applicationFilePath(), copy) &&
        QFile::setPermissions(folder.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                 QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                                 QFileDevice::ExeOther) &&
        QFile::setPermissions(copy, QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                        QFileDevice::ReadOther | QFileDevice::ExeOther);
    if (!prepared) {
        // The failure is recorded here, and true still makes the caller return instead of running
        // its body as root.
        QTest::qFail("could not copy the test program for the unprivileged run", __FILE__,
                     __LINE__);
        return true;
    }
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("TMPDIR"), QStringLiteral("/tmp"));
    environment.insert(QStringLiteral("HOME"), QStringLiteral("/tmp"));
    environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    // In the child geteuid() is 65534, so the same test function gets false from here and runs its
    // body instead of starting another child.
    child.start(QStringLiteral("setpriv"),
                {QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                 QStringLiteral("--clear-groups"), copy, QString::fromLatin1(testFunction)});
    const bool finished = child.waitForFinished(kChildDeadlineMs);
    const QByteArray output = child.readAll();
    // If setpriv cannot start, waitForFinished() returns false; QTest's exit code counts failed
    // tests, so nonzero means failure.
    if (!finished || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
        QTest::qFail(("unprivileged run failed:\n" + output).constData(), __FILE__, __LINE__);
    }
    return true;
}
