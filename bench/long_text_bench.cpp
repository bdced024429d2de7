// How the window copes with a very long field text: the time to open it with
// a settings file whose Sound= holds a 10 MB text, to run Find video bitrate,
// to type one character into that box and to close (saving the file), next
// to the same steps with the ordinary 3-character text. The long text is a
// number ("128" after ten million zeros), so Find reads it and computes.
//
//   long_text_bench [characters] [runs]     (defaults 10000000 and 5)
//
// Runs on whatever platform Qt picks (QT_QPA_PLATFORM=offscreen or an X
// display). Prints the minimum of each step over the runs, in milliseconds,
// for both texts and their ratio.
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QWindow>
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "QuovaraApplication.h"
#include "Unit1.h"

namespace {

enum Step { kOpen, kFind, kType, kClose, kSteps };
constexpr std::array<const char*, kSteps> kStepNames = {
    "open (create, show, paint)", "Find video bitrate", "type one character", "close (save)"};
using Times = std::array<double, kSteps>;

double Milliseconds(const QElapsedTimer& timer) { return timer.nsecsElapsed() / 1e6; }

void WaitUntilExposed(QWidget& window) {
    while (window.windowHandle() == nullptr || !window.windowHandle()->isExposed()) {
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    }
}

// Runs the queued events, and with them the painting of every region that
// the last step made dirty (and only those), as the event loop would next.
void PaintPendingUpdates(QWidget& window) {
    QApplication::processEvents();
    QApplication::sendPostedEvents(&window, QEvent::UpdateRequest);
    QApplication::sendPostedEvents(nullptr, QEvent::UpdateLater);
    QApplication::processEvents();
}

// The default field set, with `sound` as the sound bitrate and Round off.
QByteArray SettingsFile(const QByteArray& sound) {
    return "xPos=10\r\nyPos=10\r\nHours=1\r\nMinutes=30\r\nSeconds=0\r\nMegabyte=650\r\nSound=" +
           sound + "\r\nVideo=910\r\nByteType=0\r\nAddValue=0\r\nRound=0\r\n";
}

// One start-up to close of the window with `sound` as the sound-bitrate text.
Times RunOnce(const QByteArray& sound) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Quovara.ini"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(SettingsFile(sound)) < 0) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
    file.close();

    Times times{};
    QElapsedTimer timer;
    timer.start();
    TForm1 form(path);
    form.show();
    WaitUntilExposed(form);
    PaintPendingUpdates(form);
    times[kOpen] = Milliseconds(timer);

    timer.restart();
    form.BitBtn4->click();
    PaintPendingUpdates(form);
    times[kFind] = Milliseconds(timer);

    form.EditLyd->setFocus();
    form.EditLyd->end(false);
    timer.restart();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_1, Qt::NoModifier, QStringLiteral("1"));
    QApplication::sendEvent(form.EditLyd, &press);
    PaintPendingUpdates(form);
    times[kType] = Milliseconds(timer);

    timer.restart();
    form.close();
    times[kClose] = Milliseconds(timer);
    if (form.form().text(quovara::Field::EditLyd).size() !=
            static_cast<std::size_t>(sound.size()) + 1 ||
        form.beeps() != 0) {
        std::fprintf(stderr, "the long text did not stay whole, or Find failed\n");
        std::exit(1);
    }
    return times;
}

Times Minimum(const QByteArray& sound, int runs) {
    Times best;
    best.fill(std::numeric_limits<double>::infinity());
    for (int run = 0; run < runs; ++run) {
        const Times times = RunOnce(sound);
        for (int step = 0; step < kSteps; ++step) best[step] = std::min(best[step], times[step]);
    }
    return best;
}

}  // namespace

int main(int argc, char** argv) {
    QuovaraApplication application(argc, argv);
    application.setQuitOnLastWindowClosed(false);
    const long long characters = argc > 1 ? std::atoll(argv[1]) : 10'000'000;
    const int runs = argc > 2 ? std::atoi(argv[2]) : 5;
    const QByteArray ordinary = "128";
    const QByteArray longText =
        QByteArray(std::max<qsizetype>(0, characters - ordinary.size()), '0') + ordinary;

    RunOnce(ordinary);  // warm-up: fonts, style, platform
    const Times base = Minimum(ordinary, runs);
    const Times heavy = Minimum(longText, runs);
    std::printf("platform %s, %d runs, minimum milliseconds\n",
                qPrintable(QGuiApplication::platformName()), runs);
    std::printf("%-28s %12s %14s %10s\n", "step", "3 characters", "long text", "ratio");
    for (int step = 0; step < kSteps; ++step) {
        std::printf("%-28s %12.2f %14.2f %10.1f\n", kStepNames[step], base[step], heavy[step],
                    heavy[step] / base[step]);
    }
    std::printf("(long text: %lld characters, '0's followed by \"128\")\n", characters);
    return 0;
}
