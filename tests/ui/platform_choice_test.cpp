// The platform the program asks Qt for: X before native Wayland when the
// user named none and an X display is there, the user's own choice
// otherwise, and never through the environment (which children inherit).
#include <QtTest>
#include <vector>

#include "platform/PlatformChoice.h"

namespace {

// Sets or (null) removes an environment variable.
void SetVariable(const char* name, const QByteArray& value) {
    if (value.isNull()) {
        qunsetenv(name);
    } else {
        qputenv(name, value);
    }
}

// What the application object is handed, after the program's name.
QStringList HandedArguments(ApplicationArguments& arguments) {
    QStringList handed;
    for (int i = 1; i < arguments.argc(); ++i) handed << QString::fromUtf8(arguments.argv()[i]);
    return handed;
}

}  // namespace

class PlatformChoiceTest : public QObject {
    Q_OBJECT

private slots:
    void arguments_data() {
        QTest::addColumn<QByteArray>("platformVariable");  // QT_QPA_PLATFORM; null: unset
        QTest::addColumn<QByteArray>("display");           // DISPLAY; null: unset
        QTest::addColumn<QStringList>("given");
        QTest::addColumn<QStringList>("handed");
        const QStringList xFirst = {"-platform", "xcb;wayland"};
        QTest::newRow("X display, no choice")
            << QByteArray() << QByteArray(":0") << QStringList() << xFirst;
        // Qt's own options stay where the user put them, after the choice.
        QTest::newRow("other options kept")
            << QByteArray() << QByteArray(":0") << QStringList{"-style", "fusion"}
            << xFirst + QStringList{"-style", "fusion"};
        // An empty variable is no choice, for Qt as for the program.
        QTest::newRow("empty QT_QPA_PLATFORM")
            << QByteArray("") << QByteArray(":0") << QStringList() << xFirst;
        // Without an X display, Qt's own choice stands: native Wayland.
        QTest::newRow("no X display")
            << QByteArray() << QByteArray() << QStringList() << QStringList();
        QTest::newRow("empty DISPLAY")
            << QByteArray() << QByteArray("") << QStringList() << QStringList();
        QTest::newRow("QT_QPA_PLATFORM chosen")
            << QByteArray("wayland") << QByteArray(":0") << QStringList() << QStringList();
        QTest::newRow("-platform chosen")
            << QByteArray() << QByteArray(":0") << QStringList{"-platform", "wayland"}
            << QStringList{"-platform", "wayland"};
        QTest::newRow("--platform chosen")
            << QByteArray() << QByteArray(":0") << QStringList{"--platform", "wayland"}
            << QStringList{"--platform", "wayland"};
    }
    void arguments() {
        QFETCH(QByteArray, platformVariable);
        QFETCH(QByteArray, display);
        QFETCH(QStringList, given);
        QFETCH(QStringList, handed);
        SetVariable("QT_QPA_PLATFORM", platformVariable);
        SetVariable("DISPLAY", display);

        std::vector<QByteArray> texts = {"quovara"};
        for (const QString& argument : given) texts.push_back(argument.toUtf8());
        std::vector<char*> argv;
        for (QByteArray& text : texts) argv.push_back(text.data());
        argv.push_back(nullptr);
        ApplicationArguments arguments(static_cast<int>(texts.size()), argv.data());

        QCOMPARE(HandedArguments(arguments), handed);
        QCOMPARE(QByteArray(arguments.argv()[0]), QByteArray("quovara"));
        QCOMPARE(arguments.argv()[arguments.argc()], nullptr);
        // The choice travels in the arguments alone.
        QCOMPARE(qgetenv("QT_QPA_PLATFORM"), platformVariable);
        QCOMPARE(qEnvironmentVariableIsSet("QT_QPA_PLATFORM"), !platformVariable.isNull());
    }
};

QTEST_APPLESS_MAIN(PlatformChoiceTest)
#include "platform_choice_test.moc"
