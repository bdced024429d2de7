// The settings file on platforms without folder descriptors: Qt's file
// classes on paths in the file-name encoding, the new file through QSaveFile.
// Paths whose bytes have no text form cannot be reached here.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include "settings_file.h"

namespace quovara::detail {

namespace {

// Paths pass between the interface's bytes and Qt's text in the file-name
// encoding.
std::string bytesOf(const QString& path) { return QFile::encodeName(path).toStdString(); }

QString textOf(const std::string& path) {
    return QFile::decodeName(QByteArray(path.data(), static_cast<qsizetype>(path.size())));
}

QString pathOf(const SettingsLocation& location) { return textOf(location.path()); }

QString folderOf(const SettingsLocation& location) {
    return location.folder().empty() ? QStringLiteral(".") : textOf(location.folder());
}

std::string messagePath(const SettingsLocation& location) { return location.path(); }

}  // namespace

std::string RunningExecutableFile() {
    if (QCoreApplication::instance() != nullptr)
        return bytesOf(QCoreApplication::applicationFilePath());
    // Without an application object Qt cannot say; where the kernel keeps a
    // link to the running image, that can.
    return bytesOf(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath());
}

std::string RealPath(const std::string& path) {
    return bytesOf(QFileInfo(textOf(path)).canonicalFilePath());
}

std::string UserConfigFolder() {
    return bytesOf(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
}

std::vector<std::string> SystemPrefixes() { return {"/usr", "/opt", "/bin", "/sbin"}; }

std::shared_ptr<FolderHandle> OpenFolder(const std::string&, bool) { return nullptr; }

bool FolderWasRemoved(const FolderHandle&) { return false; }

bool EntryExists(const SettingsLocation& location) {
    const QFileInfo info(pathOf(location));
    return info.exists() || info.isSymLink();
}

bool FileExists(const SettingsLocation& location) { return QFileInfo(pathOf(location)).isFile(); }

bool FolderIsWritable(const SettingsLocation& location) {
    const QFileInfo folder(folderOf(location));
    return folder.isDir() && folder.isWritable();
}

std::string ReadSettingsFile(const SettingsLocation& location, std::size_t sizeBound) {
    QFile file(pathOf(location));
    if (!file.open(QIODevice::ReadOnly) || static_cast<std::size_t>(file.size()) > sizeBound)
        throw EFOpenError(messagePath(location));
    const QByteArray bytes = file.read(static_cast<qint64>(sizeBound) + 1);
    if (file.error() != QFileDevice::NoError || static_cast<std::size_t>(bytes.size()) > sizeBound)
        throw EFOpenError(messagePath(location));
    return bytes.toStdString();
}

void WriteSettingsFile(const SettingsLocation& location, FilePieces content, FolderSync) {
    // The per-user folder may not exist before the first save.
    if (!QDir().mkpath(folderOf(location))) throw EFCreateError(messagePath(location));
    const QString path = pathOf(location);
    const QFileInfo target(path);
    // A read-only settings file refuses the save. The rename alone would
    // replace it whenever the folder is writable, so this is checked here
    // rather than left to the save-file class.
    if (target.exists() && !target.isWritable()) throw EFCreateError(messagePath(location));

    QSaveFile file(path);
    // A writable file in a folder where no temporary file can be made is
    // written in place rather than never saved at all.
    file.setDirectWriteFallback(true);
    // Unbuffered, so that a short write is seen here: a buffered write that
    // fails only when commit() flushes it can go unnoticed, and the cut-off
    // file would replace the old one.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw EFCreateError(messagePath(location));
    // One write, as the in-place fallback needs: a kill cannot leave a
    // mixture of lines.
    const std::string bytes = JoinPieces(content);
    const auto size = static_cast<qint64>(bytes.size());
    if (file.write(bytes.data(), size) != size) {
        file.cancelWriting();
        throw EWriteError();
    }
    if (!file.commit()) {
        if (file.error() == QFileDevice::WriteError) throw EWriteError();
        throw EFCreateError(messagePath(location));
    }
}

}  // namespace quovara::detail
