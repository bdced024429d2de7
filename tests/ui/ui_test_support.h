// Shared pieces of the window tests: the application object they run in, the
// answering of error boxes, scratch settings folders, the fixture every
// window test class is built on, and the running of one test function as an
// unprivileged user for the permission cases.
#pragma once

#include <QByteArray>
#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QString>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>

#include "QuovaraApplication.h"
#include "Unit1.h"

// Everything a test needs to know about one error box.
struct ShownBox {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
};

// Reads and closes every modal message box that comes up while it lives:
// a timer looks for the active modal box whenever an event loop runs (the
// box's own included) and presses its OK button, so no test can hang in a
// box. The tests then check what was shown.
class ErrorBoxAnswerer : public QObject {
public:
    ErrorBoxAnswerer();
    // The boxes shown so far, in order; the list is emptied.
    QList<ShownBox> takeBoxes();
    // Runs while each box is still up, just before it is answered.
    void setInspector(std::function<void()> inspector) { inspector_ = std::move(inspector); }

private:
    void answerActiveBox();

    QTimer timer_;
    QList<ShownBox> boxes_;
    std::function<void()> inspector_;
};

// A folder of its own for one test's settings file.
class SettingsFolder {
public:
    SettingsFolder();
    bool isValid() const { return dir_.isValid(); }
    QString settingsPath() const;
    // Writes the settings file with exactly these bytes.
    bool write(const QByteArray& bytes) const;
    QByteArray read() const;
    bool exists() const;

private:
    QTemporaryDir dir_;
};

// The setup and teardown of every window test class. The class keeps one
// settings folder for all its test functions and answers every error box.
// Before each test function the window is made on that folder, as far as
// the class asks; after it the window is deleted and no error box may have
// come up that the test did not take. A class that needs more defines its
// own init() or cleanup() slot around setUp() or tearDown().
class WindowTestFixture : public QObject {
    Q_OBJECT

public:
    // How far the window is brought before each test function.
    enum class Start { NoWindow, Made, Exposed, Active };

protected:
    explicit WindowTestFixture(Start start) : start_(start) {}

    void setUp();
    void tearDown();
    // Makes the window on the folder's settings file and brings it as far as
    // `start` says.
    void openWindow(Start start);

    // In this order, so that the window goes before its folder.
    ErrorBoxAnswerer answerer_;
    SettingsFolder folder_;
    std::unique_ptr<TForm1> form_;

private slots:
    void init() { setUp(); }
    void cleanup() { tearDown(); }

private:
    Start start_;
};

// Permission bits stop nothing for root. When the tests run as root, a test
// function that needs an unreadable or unwritable file runs again in a child
// process under uid/gid 65534 (via setpriv), where they are real: a copy of
// this test program, in a folder that user can reach, runs only that
// function. Returns true when the child was run (the caller then returns);
// the child's failure fails the calling test.
bool RerunAsUnprivilegedUserIfRoot(const char* testFunction);

// The test program's entry: the application object of the program itself
// (it holds the error report), which must not quit when a window closes.
#define QUOVARA_UI_TEST_MAIN(TestClass)               \
    int main(int argc, char** argv) {                 \
        QuovaraApplication application(argc, argv);   \
        application.setQuitOnLastWindowClosed(false); \
        TestClass test;                               \
        QTEST_SET_MAIN_SOURCE_PATH                    \
        return QTest::qExec(&test, argc, argv);       \
    }
