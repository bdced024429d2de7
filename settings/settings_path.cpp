// Where the settings file lies.
#include <QFile>
#include <tuple>
#include <utility>

#include "settings.h"
#include "settings_file.h"

#ifndef QUOVARA_INSTALL_BINDIR
#define QUOVARA_INSTALL_BINDIR ""
#endif

namespace quovara {

namespace {

// The folder part of a path and the name after it: "/a/b" gives "/a" and
// "b", "/b" gives "/" and "b", a bare "b" gives "" (the current folder) and "b".
std::pair<QByteArray, QByteArray> splitFolderAndName(const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0) return {QByteArray(), path};
    return {slash == 0 ? QByteArray("/") : path.left(slash), path.mid(slash + 1)};
}

// The executable's real folder: its symbolic links resolved where that can
// be done (the file may be gone), the path as given otherwise. Empty for a
// path without any folder.
QByteArray executableFolder(const QByteArray& executableFile) {
    const QByteArray real = detail::RealPath(executableFile);
    const QByteArray& file = real.isEmpty() ? executableFile : real;
    if (!file.contains('/')) return {};
    return splitFolderAndName(file).first;
}

bool isAtOrBelow(const QByteArray& folder, QByteArray prefix) {
    while (prefix.endsWith('/')) prefix.chop(1);
    if (prefix.isEmpty()) return false;  // the root is no prefix of its own
    return folder == prefix || (folder.startsWith(prefix) && folder.at(prefix.size()) == '/');
}

bool isInstalled(const QByteArray& folder, const SettingsFolders& folders) {
    if (!folders.installBinFolder.isEmpty() && folder == folders.installBinFolder) return true;
    for (const QByteArray& prefix : folders.systemPrefixes) {
        if (isAtOrBelow(folder, prefix)) return true;
    }
    return false;
}

}  // namespace

SettingsLocation::SettingsLocation(const QString& filePath) {
    std::tie(folder_, fileName_) = splitFolderAndName(QFile::encodeName(filePath));
}

SettingsLocation::SettingsLocation(QByteArray folder, QByteArray fileName)
    : folder_(std::move(folder)), fileName_(std::move(fileName)) {}

QByteArray SettingsLocation::nativePath() const {
    if (folder_.isEmpty()) return fileName_;
    if (folder_.endsWith('/')) return folder_ + fileName_;
    return folder_ + '/' + fileName_;
}

QString SettingsLocation::path() const { return QFile::decodeName(nativePath()); }

std::shared_ptr<FolderHandle> SettingsLocation::folderHandle(bool create) const {
    // A folder renamed meanwhile is still the same folder; one removed is
    // made again where it was, as the old path-based saves did.
    if (handle_ && detail::FolderWasRemoved(*handle_)) handle_.reset();
    if (!handle_ && !isEmpty()) handle_ = detail::OpenFolder(folder_, create);
    return handle_;
}

SettingsFolders RunningProgramFolders() {
    SettingsFolders folders;
    folders.executableFile = detail::RunningExecutableFile();
    const QByteArray config = detail::UserConfigFolder();
    if (!config.isEmpty()) folders.userFolder = config + "/Quovara";
    folders.installBinFolder = QUOVARA_INSTALL_BINDIR;
    folders.systemPrefixes = {"/usr", "/opt", "/bin", "/sbin"};
    return folders;
}

SettingsLocation BuildSettingsPath(const SettingsFolders& folders) {
    const QByteArray fileName(kSettingsFileName);
    const SettingsLocation perUser = folders.userFolder.isEmpty()
                                         ? SettingsLocation()
                                         : SettingsLocation(folders.userFolder, fileName);
    const QByteArray folder = executableFolder(folders.executableFile);
    if (folder.isEmpty()) return perUser;
    // The executable's folder is opened here, once; the location keeps it.
    SettingsLocation beside(folder, fileName);
    // A file placed beside the executable on purpose is used wherever that is.
    if (detail::EntryExists(beside)) return beside;
    // Installed programs never write beside themselves, also when run by root
    // (who may write there); any other copy does where the user may write.
    if (!isInstalled(folder, folders) && detail::FolderIsWritable(beside)) return beside;
    return perUser;
}

SettingsLocation BuildSettingsPath() { return BuildSettingsPath(RunningProgramFolders()); }

}  // namespace quovara
