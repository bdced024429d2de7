// The smallest Qt Widgets program that shows a window of Quovara's size: the
// yardstick for bench/startup.sh, which compares Quovara's start-up time and
// peak memory with this one's.
#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Minimal window"));
    window.setFixedSize(283, 216);
    window.show();
    return QApplication::exec();
}
