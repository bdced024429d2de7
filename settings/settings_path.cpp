// Where the settings file lies.
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "settings.h"

namespace quovara {

namespace {

// The executable's path with every symbolic link resolved; where it cannot be
// resolved (the file is gone) the absolute path as given.
QString resolvedFilePath(const QString& file) {
    const QFileInfo info(file);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

QString runningExecutable() {
    if (QCoreApplication::instance() != nullptr) return QCoreApplication::applicationFilePath();
    // Without an application object Qt cannot say; the kernel's own link to
    // the running image can.
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
}

QString userConfigFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Quovara");
}

}  // namespace

QString BuildSettingsPath(const QString& executableFile, const QString& userConfigFolder) {
    const QString fileName = QString::fromLatin1(kSettingsFileName);
    const QDir executableFolder = QFileInfo(resolvedFilePath(executableFile)).absoluteDir();
    QString besideExecutable = executableFolder.filePath(fileName);
    // Portable use: a file that is already there, or a folder the user may
    // write to. Installed programs live in folders users cannot write, and
    // every close would fail there, so their settings go to the user's own
    // configuration folder.
    if (QFileInfo::exists(besideExecutable) ||
        QFileInfo(executableFolder.absolutePath()).isWritable()) {
        return besideExecutable;
    }
    return QDir(userConfigFolder).filePath(fileName);
}

QString BuildSettingsPath() { return BuildSettingsPath(runningExecutable(), userConfigFolder()); }

}  // namespace quovara
