// The smallest Qt Widgets program that shows a window of Quovara's size: the
// yardstick for bench/startup.sh, which compares Quovara's start-up time and
// peak memory with this one's.
//
//   minimal_window            an empty window: draws no text at all
//   minimal_window --caption  the same with one line of text, which makes Qt
//                             load the font machinery (fontconfig, FreeType)
//                             that every window with a caption needs
#include <QApplication>
#include <QLabel>
#include <QStringList>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Minimal window"));
    window.setFixedSize(283, 216);
    if (QApplication::arguments().contains(QStringLiteral("--caption"))) {
        auto* caption = new QLabel(QStringLiteral("Video length (hour:min:sec)"), &window);
        caption->move(72, 11);
    }
    window.show();
    return QApplication::exec();
}
