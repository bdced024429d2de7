// The settings file on Windows. Paths arrive as UTF-8 and reach the system
// as UTF-16 through its wide-character calls, so that names in any language
// work; long absolute paths get the "\\?\" prefix that lifts the MAX_PATH
// limit.
//
// A save writes a new file beside the old one, flushes it to the disk and
// then puts it in the old file's place in one step: ReplaceFileW when an old
// file exists (it keeps the old file's attributes and access rights), else
// MoveFileExW with write-through. Until that step the old file is untouched;
// should the step fail half way, the old file, kept under a backup name for
// the moment, is put back.
#include <windows.h>
// After windows.h, which they need: the known folders' ids and the
// declarations of the functions looked up in knownFolder.
#include <knownfolders.h>
#include <shlobj.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <utility>

#include "settings_file.h"
#include "system_library.h"

namespace quovara::detail {

namespace {

// Settings files live on local or network disks; their paths are never longer.
constexpr std::size_t kLongestPath = 32767;

std::optional<std::wstring> wide(const std::string& text) {
    if (text.empty()) return std::wstring();
    const int size = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(),
                                         static_cast<int>(text.size()), nullptr, 0);
    if (size <= 0) return std::nullopt;
    std::wstring result(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), static_cast<int>(text.size()),
                        result.data(), size);
    return result;
}

// A name that holds half of a surrogate pair, which no UTF-8 can carry,
// comes back with U+FFFD in its place.
std::string utf8(const std::wstring& text) {
    if (text.empty()) return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
    if (size <= 0) return {};
    std::string result(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), result.data(), size,
                        nullptr, nullptr);
    return result;
}

bool isDriveAbsolute(const std::wstring& path) {
    return path.size() >= 3 && path[1] == L':' && path[2] == L'\\';
}

// The path as the system calls take it: backslashes only, and the "\\?\"
// prefix where an absolute path would exceed MAX_PATH. (A prefixed path is
// taken literally, so the prefix is left off where it is not needed.)
std::wstring systemPath(std::wstring path) {
    std::replace(path.begin(), path.end(), L'/', L'\\');
    if (path.size() < MAX_PATH - 12 || path.starts_with(L"\\\\?\\")) return path;
    if (isDriveAbsolute(path)) return L"\\\\?\\" + path;
    if (path.starts_with(L"\\\\")) return L"\\\\?\\UNC\\" + path.substr(2);
    return path;
}

// The path without the "\\?\" prefix that GetFinalPathNameByHandleW gives.
std::wstring withoutLongPathPrefix(const std::wstring& path) {
    if (path.starts_with(L"\\\\?\\UNC\\")) return L"\\\\" + path.substr(8);
    if (path.starts_with(L"\\\\?\\")) return path.substr(4);
    return path;
}

std::wstring joined(const std::wstring& folder, const std::wstring& name) {
    if (folder.empty()) return name;
    if (folder.back() == L'\\' || folder.back() == L'/') return folder + name;
    return folder + L'\\' + name;
}

std::optional<std::wstring> folderOf(const SettingsLocation& location) {
    return wide(location.folder().empty() ? std::string(".") : location.folder());
}

std::optional<std::wstring> pathOf(const SettingsLocation& location) {
    const std::optional<std::wstring> folder = folderOf(location);
    const std::optional<std::wstring> name = wide(location.fileName());
    if (!folder || !name) return std::nullopt;
    return joined(*folder, *name);
}

DWORD attributesOf(const std::wstring& path) {
    return GetFileAttributesW(systemPath(path).c_str());
}

// Closes the handle it holds.
class UniqueHandle {
public:
    UniqueHandle() = default;
    explicit UniqueHandle(HANDLE handle) : handle_(handle) {}
    ~UniqueHandle() { reset(); }
    UniqueHandle(UniqueHandle&& other) noexcept
        : handle_(std::exchange(other.handle_, INVALID_HANDLE_VALUE)) {}
    UniqueHandle& operator=(UniqueHandle&& other) noexcept {
        if (this != &other) {
            reset();
            handle_ = std::exchange(other.handle_, INVALID_HANDLE_VALUE);
        }
        return *this;
    }
    UniqueHandle(const UniqueHandle&) = delete;
    UniqueHandle& operator=(const UniqueHandle&) = delete;

    HANDLE get() const { return handle_; }
    explicit operator bool() const { return handle_ != INVALID_HANDLE_VALUE; }
    void reset() {
        if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
        handle_ = INVALID_HANDLE_VALUE;
    }

private:
    HANDLE handle_ = INVALID_HANDLE_VALUE;
};

// The shell tells the known folders. Its library (shell32, which brings
// ole32 and more) is loaded at the first question, not at every start: a
// copy with its settings file beside it asks none. Where the library cannot
// be had, the folder is as unknown as where the shell cannot tell it.
std::string knownFolder(REFKNOWNFOLDERID id) {
    try {
        static const auto getFolderPath = SystemFunction<decltype(::SHGetKnownFolderPath)>(
            L"shell32.dll", "SHGetKnownFolderPath");
        static const auto freeMemory =
            SystemFunction<decltype(::CoTaskMemFree)>(L"ole32.dll", "CoTaskMemFree");
        PWSTR path = nullptr;
        std::string result;
        if (SUCCEEDED(getFolderPath(id, 0, nullptr, &path))) result = utf8(path);
        freeMemory(path);
        return result;
    } catch (const SystemLibraryError&) {
        return {};
    }
}

// A name for a file of the save's own beside the settings file.
std::wstring randomName(const wchar_t* suffix) {
    static std::random_device source;
    return L"." + *wide(kSettingsFileName) + L"." + std::to_wstring(source()) + suffix;
}

// Makes the folder and the missing folders above it; whatever fails shows
// when the new file is made.
void makeFolders(const std::wstring& folder) {
    if (attributesOf(folder) != INVALID_FILE_ATTRIBUTES) return;
    // Every folder on the way; those that exist already ("C:", a network
    // share) refuse to be made again, which does no harm.
    for (std::size_t separator = folder.find_first_of(L"\\/", 1); separator != std::wstring::npos;
         separator = folder.find_first_of(L"\\/", separator + 1)) {
        CreateDirectoryW(systemPath(folder.substr(0, separator)).c_str(), nullptr);
    }
    CreateDirectoryW(systemPath(folder).c_str(), nullptr);
}

bool writeAll(HANDLE file, std::string_view bytes) {
    while (!bytes.empty()) {
        const auto chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
        DWORD written = 0;
        if (!WriteFile(file, bytes.data(), chunk, &written, nullptr) || written == 0) return false;
        bytes.remove_prefix(written);
    }
    return true;
}

// The new file, made in the settings file's folder under a name of its own
// and removed again unless it has taken the settings file's place.
class NewFile {
public:
    explicit NewFile(std::wstring folder) : folder_(std::move(folder)) {}
    ~NewFile() {
        handle_.reset();
        if (!path_.empty()) DeleteFileW(systemPath(path_).c_str());
    }
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;

    // False when no new file can be made in the folder.
    bool create() {
        for (int attempt = 0; attempt < 100; ++attempt) {
            const std::wstring path = joined(folder_, randomName(L""));
            HANDLE handle = CreateFileW(systemPath(path).c_str(), GENERIC_WRITE, 0, nullptr,
                                        CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
            if (handle != INVALID_HANDLE_VALUE) {
                path_ = path;
                handle_ = UniqueHandle(handle);
                return true;
            }
            if (GetLastError() != ERROR_FILE_EXISTS) return false;
        }
        return false;
    }
    // Writes the pieces, flushes them to the disk and closes the file.
    bool fill(FilePieces content) {
        bool written = true;
        for (const std::string_view piece : content)
            written = written && writeAll(handle_.get(), piece);
        written = written && FlushFileBuffers(handle_.get());
        handle_.reset();
        return written;
    }
    const std::wstring& path() const { return path_; }
    // The file has taken the settings file's place and is no longer the save's.
    void keep() { path_.clear(); }

private:
    std::wstring folder_;
    std::wstring path_;
    UniqueHandle handle_;
};

// Puts the new file in the place of the old one. ReplaceFileW keeps the old
// file under a backup name while it works; without one, a failure after the
// old file was moved aside would leave no file at the name. A failure that
// leaves the old file at the backup name puts it back.
bool replaceOldFile(const std::wstring& target, const std::wstring& replacement,
                    const std::wstring& folder) {
    const std::wstring backup = joined(folder, randomName(L".old"));
    if (ReplaceFileW(systemPath(target).c_str(), systemPath(replacement).c_str(),
                     systemPath(backup).c_str(), REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr,
                     nullptr)) {
        DeleteFileW(systemPath(backup).c_str());
        return true;
    }
    const DWORD error = GetLastError();
    if (error == ERROR_UNABLE_TO_MOVE_REPLACEMENT_2) {
        MoveFileExW(systemPath(backup).c_str(), systemPath(target).c_str(), MOVEFILE_WRITE_THROUGH);
    } else if (error == ERROR_FILE_NOT_FOUND && attributesOf(target) == INVALID_FILE_ATTRIBUTES) {
        // The old file went away meanwhile: the new one simply takes its name.
        return MoveFileExW(systemPath(replacement).c_str(), systemPath(target).c_str(),
                           MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    }
    return false;
}

}  // namespace

std::string RunningExecutableFile() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return {};
        // A path cut to the buffer fills it completely.
        if (length < path.size()) {
            path.resize(length);
            return utf8(path);
        }
        if (path.size() > kLongestPath) return {};
        path.resize(path.size() * 2);
    }
}

std::string RealPath(const std::string& path) {
    const std::optional<std::wstring> name = wide(path);
    if (!name || name->empty()) return {};
    // Folders open only with backup semantics; no access is asked for.
    UniqueHandle file(CreateFileW(systemPath(*name).c_str(), 0,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!file) return {};
    std::wstring real(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetFinalPathNameByHandleW(file.get(), real.data(), static_cast<DWORD>(real.size()),
                                      FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
        if (length == 0) return {};
        if (length < real.size()) {
            real.resize(length);
            return utf8(withoutLongPathPrefix(real));
        }
        real.resize(length + 1);  // the length asked for, with its terminating NUL
    }
}

std::string UserConfigFolder() {
    std::string folder = knownFolder(FOLDERID_RoamingAppData);
    if (!folder.empty()) return folder;
    // Where the shell cannot say, the variable it sets for every process.
    const wchar_t* variable = _wgetenv(L"APPDATA");
    if (variable == nullptr) return {};
    const std::wstring value(variable);
    return isDriveAbsolute(value) || value.starts_with(L"\\\\") ? utf8(value) : std::string();
}

std::vector<std::string> SystemPrefixes() {
    std::vector<std::string> prefixes;
    for (const std::string& folder :
         {knownFolder(FOLDERID_ProgramFiles), knownFolder(FOLDERID_ProgramFilesX86)}) {
        if (!folder.empty() &&
            std::find(prefixes.begin(), prefixes.end(), folder) == prefixes.end())
            prefixes.push_back(folder);
    }
    return prefixes;
}

std::shared_ptr<FolderHandle> OpenFolder(const std::string&, bool) { return nullptr; }

bool FolderWasRemoved(const FolderHandle&) { return false; }

bool EntryExists(const SettingsLocation& location) {
    const std::optional<std::wstring> path = pathOf(location);
    return path && attributesOf(*path) != INVALID_FILE_ATTRIBUTES;
}

bool FileExists(const SettingsLocation& location) {
    const std::optional<std::wstring> path = pathOf(location);
    if (!path) return false;
    const DWORD attributes = attributesOf(*path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

namespace {

// Access rights on Windows are lists that only the system can weigh against
// the user's groups and privileges: the folder can take a new file when one
// can be made there, and the probe goes again as it closes.
bool canMakeFileIn(const std::string& folderPath) {
    const std::optional<std::wstring> folder = wide(folderPath.empty() ? "." : folderPath);
    if (!folder) return false;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::wstring probe = joined(*folder, randomName(L".probe"));
        UniqueHandle file(CreateFileW(
            systemPath(probe).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
            FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr));
        if (file) return true;
        if (GetLastError() != ERROR_FILE_EXISTS) return false;
    }
    return false;
}

FolderProbe folderProbe = canMakeFileIn;

}  // namespace

FolderProbe ReplaceFolderProbe(FolderProbe probe) {
    return std::exchange(folderProbe, probe != nullptr ? probe : canMakeFileIn);
}

bool FolderIsWritable(const SettingsLocation& location) { return folderProbe(location.folder()); }

std::string ReadSettingsFile(const SettingsLocation& location, std::size_t sizeBound) {
    const std::optional<std::wstring> path = pathOf(location);
    // Others may go on reading, writing or replacing the file meanwhile.
    UniqueHandle file(path ? CreateFileW(systemPath(*path).c_str(), GENERIC_READ,
                                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                         nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)
                           : INVALID_HANDLE_VALUE);
    BY_HANDLE_FILE_INFORMATION information{};
    LARGE_INTEGER size{};
    // Only a file on a disk: no pipe, device or console.
    if (!file || GetFileType(file.get()) != FILE_TYPE_DISK ||
        !GetFileInformationByHandle(file.get(), &information) ||
        (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ||
        !GetFileSizeEx(file.get(), &size) || size.QuadPart < 0 ||
        static_cast<unsigned long long>(size.QuadPart) > sizeBound) {
        throw EFOpenError(location.path());
    }
    // One byte more than the size, to see the end at once; a file that grows
    // meanwhile is read on, within the bound.
    std::string bytes(static_cast<std::size_t>(size.QuadPart) + 1, '\0');
    std::size_t done = 0;
    for (;;) {
        if (done == bytes.size()) {
            if (bytes.size() > sizeBound) throw EFOpenError(location.path());
            bytes.resize(std::min(bytes.size() * 2, sizeBound + 1));
        }
        const auto chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 30));
        DWORD read = 0;
        if (!ReadFile(file.get(), bytes.data() + done, chunk, &read, nullptr))
            throw EFOpenError(location.path());
        if (read == 0) break;
        done += read;
    }
    bytes.resize(done);
    return bytes;
}

void WriteSettingsFile(const SettingsLocation& location, FilePieces content, FolderSync) {
    const std::optional<std::wstring> folder = folderOf(location);
    const std::optional<std::wstring> target = pathOf(location);
    if (!folder || !target) throw EFCreateError(location.path());
    makeFolders(*folder);

    const DWORD old = attributesOf(*target);
    const bool oldExists = old != INVALID_FILE_ATTRIBUTES;
    // A read-only file refuses the save, though the folder would let it be
    // replaced; a folder is no settings file.
    if (oldExists && (old & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) != 0)
        throw EFCreateError(location.path());

    NewFile file(*folder);
    if (!file.create()) throw EFCreateError(location.path());
    if (!file.fill(content)) throw EWriteError();
    const bool replaced =
        oldExists ? replaceOldFile(*target, file.path(), *folder)
                  : MoveFileExW(systemPath(file.path()).c_str(), systemPath(*target).c_str(),
                                MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    if (!replaced) throw EFCreateError(location.path());
    file.keep();
}

}  // namespace quovara::detail
