// The application object: the program's title and the one error report that
// shows every error leaving an event handler.
#pragma once

#include <QApplication>
#include <QString>
#include <exception>
#include <utility>

class QuovaraApplication : public QApplication {
    Q_OBJECT

public:
    QuovaraApplication(int& argc, char** argv);

    // The running application object; only valid while one exists.
    static QuovaraApplication* instance();

    // Shows the modal error box: caption "Quovara", the message with the
    // full-stop rule, the stop icon and one "OK" button.
    void ShowException(const std::exception& error);

    // Appends "." when the message is not empty and its last character's
    // code lies above that of "." (so letters, digits, ':' and '?' gain one).
    static QString MessageWithFullStop(const QString& message);

    // Takes the decimal separator of number reading and writing from the
    // current locale.
    static void ReadDecimalSeparatorFromLocale();

protected:
    bool event(QEvent* event) override;
};

// Hands an error that left a handler to the application's report.
void ReportHandlerError(const std::exception& error) noexcept;

// Runs one event handler's body. Qt's own frames are built without exception
// support, so no exception may leave a slot or an event function: every
// handler's body runs through here, and an error that leaves it is reported
// at the handler's boundary. Returns whether the body ran to its end.
// Anything that is not a std::exception is a defect and ends the program
// (noexcept), rather than unwinding through Qt.
template <typename Body>
bool RunHandler(Body&& body) noexcept {
    try {
        std::forward<Body>(body)();
        return true;
    } catch (const std::exception& error) {
        ReportHandlerError(error);
        return false;
    }
}
