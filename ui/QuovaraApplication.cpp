#include "QuovaraApplication.h"

#include <QEvent>
#include <QLocale>
#include <QMessageBox>
#include <QWidget>
#include <cstdio>
#include <exception>

#include "number_text.h"
#include "platform/StayOnTop.h"

namespace {

// The box belongs to the window that was active, if one is showing, so that
// it appears on that window's monitor and returns the focus to it.
QWidget* OwnerOfErrorBox() {
    QWidget* active = QApplication::activeWindow();
    return (active != nullptr && active->isVisible()) ? active : nullptr;
}

}  // namespace

QuovaraApplication::QuovaraApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("Quovara"));
    // Wayland desktops match the window to its menu entry and icon by this
    // name; X desktops by the window's class, the application name above.
    setDesktopFileName(QStringLiteral(QUOVARA_APP_ID));
    ReadDecimalSeparatorFromLocale();
}

QuovaraApplication* QuovaraApplication::instance() {
    return qobject_cast<QuovaraApplication*>(QCoreApplication::instance());
}

void QuovaraApplication::ShowErrorBox(const QString& caption, const QString& message) {
    QWidget* owner = OwnerOfErrorBox();
    QMessageBox box(QMessageBox::Critical, caption, message, QMessageBox::Ok, owner);
    box.setWindowModality(Qt::ApplicationModal);
    box.setTextFormat(Qt::PlainText);
    // A top-most owner would hide the box under some window managers.
    TopMostPause pause(owner);
    box.exec();
}

void QuovaraApplication::ReadDecimalSeparatorFromLocale() {
    quovara::setDecimalSeparatorFromLocaleText(QLocale().decimalPoint().toStdString());
}

bool QuovaraApplication::event(QEvent* event) {
    if (event->type() == QEvent::LocaleChange) ReadDecimalSeparatorFromLocale();
    return QApplication::event(event);
}

void ShowErrorBox(const QString& caption, const QString& message) noexcept {
    QuovaraApplication* application = QuovaraApplication::instance();
    if (application == nullptr) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(caption), qPrintable(message));
        std::terminate();
    }
    application->ShowErrorBox(caption, message);
}
