// Where the settings file lies.
#include <functional>
#include <tuple>
#include <utility>

#include "settings.h"
#include "settings_file.h"

#ifndef QUOVARA_INSTALL_BINDIR
#define QUOVARA_INSTALL_BINDIR ""
#endif

namespace quovara {

namespace {

bool isSeparator(char c) {
#if defined(_WIN32)
    return c == '\\' || c == '/';
#else
    return c == '/';
#endif
}

std::size_t lastSeparator(const std::string& path) {
#if defined(_WIN32)
    return path.find_last_of("\\/");
#else
    return path.rfind('/');
#endif
}

bool endsWithSeparator(const std::string& path) {
    return !path.empty() && isSeparator(path.back());
}

// The folder part of a path and the name after it: "/a/b" gives "/a" and
// "b", "/b" gives "/" and "b", a bare "b" gives "" (the current folder) and
// "b". On Windows a folder at a drive's root keeps its separator: "C:\b"
// gives "C:\" and "b".
std::pair<std::string, std::string> splitFolderAndName(const std::string& path) {
    const std::size_t separator = lastSeparator(path);
    if (separator == std::string::npos) return {std::string(), path};
    const bool atRoot = separator == 0
#if defined(_WIN32)
                        || (separator == 2 && path[1] == ':')
#endif
        ;
    return {path.substr(0, atRoot ? separator + 1 : separator), path.substr(separator + 1)};
}

// The executable's real folder: its symbolic links resolved where that can
// be done (the file may be gone), the path as given otherwise. Empty for a
// path without any folder.
std::string executableFolder(const std::string& executableFile) {
    const std::string real = detail::RealPath(executableFile);
    const std::string& file = real.empty() ? executableFile : real;
    if (lastSeparator(file) == std::string::npos) return {};
    return splitFolderAndName(file).first;
}

// Whether two path texts name the same folder by their spelling. Windows
// names differ neither by the case of ASCII letters nor by the kind of
// separator; POSIX names are their bytes.
bool samePathText(std::string_view a, std::string_view b) {
#if defined(_WIN32)
    if (a.size() != b.size()) return false;
    const auto fold = [](char c) {
        if (c == '/') return '\\';
        return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    };
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (fold(a[i]) != fold(b[i])) return false;
    }
    return true;
#else
    return a == b;
#endif
}

bool isAtOrBelow(const std::string& folder, std::string prefix) {
    while (endsWithSeparator(prefix)) prefix.pop_back();
    if (prefix.empty()) return false;  // the root is no prefix of its own
    if (folder.size() < prefix.size()) return false;
    return samePathText(std::string_view(folder).substr(0, prefix.size()), prefix) &&
           (folder.size() == prefix.size() || isSeparator(folder[prefix.size()]));
}

// The folders of SettingsFolders as the place rule comes to them: those that
// the system must be asked for are asked for only when the rule needs them.
// On Windows they cost the shell's library, which a copy with its settings
// file beside it never needs.
struct FolderSources {
    std::string executableFile;
    std::string installBinFolder;
    std::function<std::vector<std::string>()> systemPrefixes;
    std::function<std::string()> userFolder;
};

std::string perUserFolderIn(const std::string& configFolder) {
    if (configFolder.empty()) return {};
    return configFolder + kPathSeparator + "Quovara";
}

bool isInstalled(const std::string& folder, const FolderSources& sources) {
    if (!sources.installBinFolder.empty() && samePathText(folder, sources.installBinFolder))
        return true;
    for (const std::string& prefix : sources.systemPrefixes()) {
        if (isAtOrBelow(folder, prefix)) return true;
    }
    return false;
}

SettingsLocation perUserLocation(const FolderSources& sources) {
    const std::string folder = sources.userFolder();
    if (folder.empty()) return {};
    return SettingsLocation(folder, kSettingsFileName);
}

SettingsLocation choosePlace(const FolderSources& sources) {
    const std::string folder = executableFolder(sources.executableFile);
    if (folder.empty()) return perUserLocation(sources);
    // The executable's folder is opened here, once; the location keeps it.
    SettingsLocation beside(folder, kSettingsFileName);
    // A file placed beside the executable on purpose is used wherever that is.
    if (detail::EntryExists(beside)) return beside;
    // Installed programs never write beside themselves, also when run by root
    // or an administrator (who may write there); any other copy does where
    // the user may write.
    if (!isInstalled(folder, sources) && detail::FolderIsWritable(beside)) return beside;
    return perUserLocation(sources);
}

// The running program's folders: the executable as the system names it, the
// install folder configured at build time, and the system's own folders.
FolderSources runningProgramSources() {
    return {detail::RunningExecutableFile(), QUOVARA_INSTALL_BINDIR, detail::SystemPrefixes,
            [] { return perUserFolderIn(detail::UserConfigFolder()); }};
}

}  // namespace

SettingsLocation::SettingsLocation(const std::string& filePath) {
    std::tie(folder_, fileName_) = splitFolderAndName(filePath);
}

SettingsLocation::SettingsLocation(const char* filePath)
    : SettingsLocation(std::string(filePath)) {}

SettingsLocation::SettingsLocation(std::string folder, std::string fileName)
    : folder_(std::move(folder)), fileName_(std::move(fileName)) {}

std::string SettingsLocation::path() const {
    if (folder_.empty()) return fileName_;
    if (endsWithSeparator(folder_)) return folder_ + fileName_;
    return folder_ + kPathSeparator + fileName_;
}

std::shared_ptr<FolderHandle> SettingsLocation::folderHandle(bool create) const {
    // A folder renamed meanwhile is still the same folder; one removed is
    // made again where it was.
    if (handle_ && detail::FolderWasRemoved(*handle_)) handle_.reset();
    if (!handle_ && !isEmpty()) handle_ = detail::OpenFolder(folder_, create);
    return handle_;
}

SettingsFolders RunningProgramFolders() {
    const FolderSources sources = runningProgramSources();
    return {sources.executableFile, sources.userFolder(), sources.installBinFolder,
            sources.systemPrefixes()};
}

SettingsLocation BuildSettingsPath(const SettingsFolders& folders) {
    return choosePlace({folders.executableFile, folders.installBinFolder,
                        [&folders] { return folders.systemPrefixes; },
                        [&folders] { return folders.userFolder; }});
}

SettingsLocation BuildSettingsPath() { return choosePlace(runningProgramSources()); }

}  // namespace quovara
