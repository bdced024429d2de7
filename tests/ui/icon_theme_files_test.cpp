// Whether an icon theme holds the application's icon, found by its files,
// against Qt's own theme lookup on the same themes: a small theme tree in a
// scratch folder, its index with a folder list, an inherited theme, a second
// search path and a fallback folder.
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QTemporaryDir>
#include <QtTest>

#include "ThemeIconFiles.h"

namespace {

constexpr const char* kName = "org.example.Tested";

// The file is closed, and so flushed, when it goes out of scope, which puts the content on disk
// before the lookups run.
void Write(const QString& path, const QByteArray& content) {
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// A 1 x 1 picture, which Qt's lookup reads like any icon file.
QByteArray OnePixelXpm() {
    return "/* XPM */\nstatic char* p[] = {\"1 1 1 1\", \"a c #ff0000\", \"a\"};\n";
}

}  // namespace

// Runs one case per row: a fresh theme tree with at most one icon file, then the same expected
// answer asked of IconThemesHoldApplicationIcon and of Qt. The themes in play are chosen, its
// parent and the fallback hicolor, with the flat folder besides.
class IconThemeFilesTest : public QObject {
    Q_OBJECT

private slots:
    // The %1 in a path is replaced by kName when the test writes the file.
    void agreesWithQtsLookup_data() {
        QTest::addColumn<QString>("iconFile");  // relative to the scratch folder; empty: none
        QTest::addColumn<bool>("held");
        QTest::newRow("no icon anywhere") << QString() << false;
        QTest::newRow("the theme's sized application folder")
            << "first/chosen/48x48/apps/%1.png" << true;
        QTest::newRow("an application folder with the size after it")
            << "first/chosen/apps/32/%1.svg" << true;
        // second/chosen has no index of its own; the one in first/chosen lists the folders for
        // both places.
        QTest::newRow("the theme's folder in the other search path")
            << "second/chosen/48x48/apps/%1.png" << true;
        QTest::newRow("a theme the chosen one inherits")
            << "first/parent/scalable/apps/%1.svg" << true;
        QTest::newRow("the fallback theme") << "second/hicolor/16x16/apps/%1.png" << true;
        // The chosen theme's index lists 48x48/actions, 48x48/apps and apps/32, so a file in
        // 64x64/apps does not count.
        QTest::newRow("a folder that the index does not list")
            << "first/chosen/64x64/apps/%1.png" << false;
        // This theme has an index that lists the folder, so only its absence from the chosen
        // theme's Inherits keeps the icon out.
        QTest::newRow("a theme nobody inherits") << "first/other/48x48/apps/%1.png" << false;
        QTest::newRow("a fallback folder, unthemed") << "flat/%1.xpm" << true;
        // Becomes other-org.example.Tested.png, so matching just the end of the file name would
        // give the wrong answer.
        QTest::newRow("another name") << "first/chosen/48x48/apps/other-%1.png" << false;
    }

    void agreesWithQtsLookup() {
        QFETCH(QString, iconFile);
        QFETCH(bool, held);
        QTemporaryDir scratch;
        QVERIFY(scratch.isValid());
        const QString root = scratch.path() + QLatin1Char('/');
        Write(root + "first/chosen/index.theme",
              "[Icon Theme]\nName=Chosen\nInherits=parent\n"
              "Directories=48x48/actions,48x48/apps,apps/32\n\n"
              "[48x48/actions]\nSize=48\n\n[48x48/apps]\nSize=48\n\n"
              "[apps/32]\nSize=32\n");
        Write(root + "first/parent/index.theme",
              "[Icon Theme]\nName=Parent\nDirectories=scalable/apps\n\n"
              "[scalable/apps]\nSize=48\nType=Scalable\nMinSize=8\nMaxSize=512\n");
        Write(root + "first/other/index.theme",
              "[Icon Theme]\nName=Other\nDirectories=48x48/apps\n\n[48x48/apps]\nSize=48\n");
        Write(root + "second/hicolor/index.theme",
              "[Icon Theme]\nName=Hicolor\nDirectories=16x16/apps\n\n[16x16/apps]\nSize=16\n");
        QVERIFY(QDir().mkpath(root + "second/chosen"));
        QVERIFY(QDir().mkpath(root + "flat"));
        if (!iconFile.isEmpty()) Write(root + iconFile.arg(kName), OnePixelXpm());

        // These settings belong to the whole process and outlast a row, while the scratch path is
        // new each time, so they are set again once the files are in place.
        QIcon::setThemeSearchPaths({root + "first", root + "second"});
        QIcon::setFallbackSearchPaths({root + "flat"});
        QIcon::setFallbackThemeName(QStringLiteral("hicolor"));
        QIcon::setThemeName(QStringLiteral("chosen"));

        QCOMPARE(IconThemesHoldApplicationIcon(kName), held);
        // Qt's answer checks the table itself: a row passes only when both lookups give the
        // expected value.
        QCOMPARE(QIcon::hasThemeIcon(kName), held);
    }
};

QTEST_MAIN(IconThemeFilesTest)
#include "icon_theme_files_test.moc"
