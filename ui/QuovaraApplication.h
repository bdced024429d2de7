// The application object: the program's title, the decimal separator from
// the locale, and the modal error box in which the form's error report shows.
#pragma once

#include <QApplication>
#include <QString>

class QuovaraApplication : public QApplication {
    Q_OBJECT

public:
    QuovaraApplication(int& argc, char** argv);

    // The running application object; only valid while one exists.
    static QuovaraApplication* instance();

    // Shows the modal error box: `caption`, `message` as it stands, the stop
    // icon and one "OK" button.
    void ShowErrorBox(const QString& caption, const QString& message);

    // Takes the decimal separator of number reading and writing from the
    // current locale.
    static void ReadDecimalSeparatorFromLocale();

protected:
    bool event(QEvent* event) override;
};

// Shows the error box of the running application. Qt's own frames are built
// without exception support, so nothing may leave here; without an
// application object (a program that forgot to create one) there is nowhere
// to show the message, and the program ends.
void ShowErrorBox(const QString& caption, const QString& message) noexcept;
