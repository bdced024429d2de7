// The settings file on Linux. Paths stay bytes from the kernel to the system
// calls and back, so that a folder whose name is no valid text is still
// found. The folder is opened once (O_PATH) and every later call works
// relative to that descriptor: openat, fstatat, renameat.
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "settings_file.h"

namespace quovara {

// An open folder, for the *at calls.
class FolderHandle {
public:
    explicit FolderHandle(int fd) : fd_(fd) {}
    ~FolderHandle() { close(fd_); }
    FolderHandle(const FolderHandle&) = delete;
    FolderHandle& operator=(const FolderHandle&) = delete;

    int fd() const { return fd_; }

private:
    int fd_;
};

namespace detail {

namespace {

// Closes the descriptor it holds.
class UniqueFd {
public:
    UniqueFd() = default;
    explicit UniqueFd(int fd) : fd_(fd) {}
    ~UniqueFd() { reset(); }
    UniqueFd(UniqueFd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    UniqueFd& operator=(UniqueFd&& other) noexcept {
        if (this != &other) {
            reset();
            fd_ = std::exchange(other.fd_, -1);
        }
        return *this;
    }
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;

    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }
    void reset() {
        if (fd_ >= 0) close(fd_);
        fd_ = -1;
    }

private:
    int fd_ = -1;
};

constexpr int kFolderFlags = O_PATH | O_DIRECTORY | O_CLOEXEC;
// Symbolic links followed from the settings file to the file it stands for,
// as many as the kernel follows in one path.
constexpr int kLinkDepth = 40;

std::string messagePath(const SettingsLocation& location) { return location.path(); }

// The link's target; empty when `name` is no readable link.
std::string readLinkAt(int folder, const char* name) {
    std::string target(PATH_MAX, '\0');
    for (;;) {
        const ssize_t n = readlinkat(folder, name, target.data(), target.size());
        if (n < 0) return {};
        if (static_cast<std::size_t>(n) < target.size()) {
            target.resize(static_cast<std::size_t>(n));
            return target;
        }
        target.resize(target.size() * 2);
    }
}

// Makes the folder and the missing folders above it, private to the user as
// configuration folders should be; whatever fails shows when it is opened.
void makeFolders(const std::string& folder) {
    for (std::size_t slash = folder.find('/', 1); slash != std::string::npos;
         slash = folder.find('/', slash + 1)) {
        mkdir(folder.substr(0, slash).c_str(), 0700);
    }
    mkdir(folder.c_str(), 0700);
}

int folderFd(const SettingsLocation& location, bool create) {
    const std::shared_ptr<FolderHandle> folder = location.folderHandle(create);
    return folder ? folder->fd() : -1;
}

// Writes the pieces from the file's start, up to IOV_MAX of them at a time.
bool writePiecesAt(int fd, FilePieces content) {
    std::vector<iovec> vectors;
    vectors.reserve(content.size());
    for (const std::string_view piece : content) {
        if (!piece.empty()) vectors.push_back({const_cast<char*>(piece.data()), piece.size()});
    }
    off_t offset = 0;
    std::size_t first = 0;
    while (first < vectors.size()) {
        const int count = static_cast<int>(std::min<std::size_t>(vectors.size() - first, IOV_MAX));
        const ssize_t n = pwritev(fd, vectors.data() + first, count, offset);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        offset += n;
        // Past what went out: whole pieces dropped, a part-written one cut.
        auto left = static_cast<std::size_t>(n);
        while (first < vectors.size() && left >= vectors[first].iov_len)
            left -= vectors[first++].iov_len;
        if (left > 0) {
            vectors[first].iov_base = static_cast<char*>(vectors[first].iov_base) + left;
            vectors[first].iov_len -= left;
        }
    }
    return true;
}

bool syncFile(int fd) {
    while (fsync(fd) != 0) {
        if (errno != EINTR) return false;
    }
    return true;
}

// The file that a save replaces: the settings file, or the file that its
// symbolic link (through any chain of links) stands for, by folder and name.
class SaveTarget {
public:
    SaveTarget(int folder, std::string name) : folder_(folder), name_(std::move(name)) {}

    int folder() const { return folder_; }
    const char* name() const { return name_.c_str(); }

    // Follows the links; false when there are too many or a link's folder
    // cannot be opened.
    bool followLinks() {
        for (int depth = 0; depth < kLinkDepth; ++depth) {
            struct stat info {};
            if (fstatat(folder_, name(), &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISLNK(info.st_mode))
                return true;
            const std::string target = readLinkAt(folder_, name());
            const std::size_t slash = target.rfind('/');
            if (target.empty() || slash + 1 == target.size()) return true;  // the rename decides
            if (slash != std::string::npos) {
                const std::string folder = slash == 0 ? "/" : target.substr(0, slash);
                UniqueFd next(openat(folder_, folder.c_str(), kFolderFlags));
                if (!next) return false;
                ownedFolder_ = std::move(next);
                folder_ = ownedFolder_.get();
            }
            name_ = target.substr(slash == std::string::npos ? 0 : slash + 1);
        }
        return false;
    }

private:
    int folder_;
    UniqueFd ownedFolder_;
    std::string name_;
};

// The new file, before it replaces the old one: unnamed (O_TMPFILE) where
// the file system allows, so that a kill while it is written leaves nothing
// behind, and given a hidden name only for the rename.
class NewFile {
public:
    // 0, or the error number when no new file can be made in the folder.
    int create(int folder) {
        folder_ = folder;
        fd_ = UniqueFd(openat(folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
        if (fd_) return 0;
        // File systems without unnamed files answer with one of these.
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return errno;
        return createNamed() ? 0 : errno;
    }
    int fd() const { return fd_.get(); }
    const char* name() const { return name_.c_str(); }

    // Gives an unnamed file its name; false when it cannot (then the file
    // must be written again under a name of its own).
    bool giveName() {
        if (!name_.empty()) return true;
        const std::string self = "/proc/self/fd/" + std::to_string(fd_.get());
        for (int attempt = 0; attempt < 100; ++attempt) {
            const std::string name = randomName();
            if (linkat(AT_FDCWD, self.c_str(), folder_, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
                name_ = name;
                return true;
            }
            if (errno != EEXIST) return false;
        }
        return false;
    }
    bool createNamed() {
        fd_.reset();
        for (int attempt = 0; attempt < 100; ++attempt) {
            const std::string name = randomName();
            fd_ = UniqueFd(openat(folder_, name.c_str(),
                                  O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666));
            if (fd_) {
                name_ = name;
                return true;
            }
            if (errno != EEXIST) return false;
        }
        return false;
    }
    // The name is the save's own until the rename takes it.
    void keep() { name_.clear(); }
    ~NewFile() {
        if (!name_.empty()) unlinkat(folder_, name_.c_str(), 0);
    }

private:
    static std::string randomName() {
        static std::random_device source;
        return "." + std::string(kSettingsFileName) + "." + std::to_string(source());
    }

    int folder_ = -1;
    UniqueFd fd_;
    std::string name_;
};

// The old file's permissions pass to the new one; so do its owner and group
// where the user may give them (root saving a file of another user's must
// not take it away from that user). Either is a courtesy: the save goes on
// without it.
void copyOwnerAndMode(int fd, const struct stat& old) {
    const mode_t permissions = old.st_mode & 0777;
    struct stat now {};
    if (fstat(fd, &now) == 0 && (now.st_uid != old.st_uid || now.st_gid != old.st_gid)) {
        if (fchown(fd, old.st_uid, old.st_gid) != 0 &&
            fchown(fd, static_cast<uid_t>(-1), old.st_gid) != 0) {
            // The new file stays the saving user's.
        }
    }
    if (fchmod(fd, permissions) != 0) {
        // The new file keeps the permissions of a fresh file.
    }
}

// Writes `bytes` into the new file and syncs it; a name is given last.
void fillNewFile(NewFile& file, FilePieces content, const struct stat* old) {
    if (old != nullptr) copyOwnerAndMode(file.fd(), *old);
    if (!writePiecesAt(file.fd(), content) || !syncFile(file.fd())) throw EWriteError();
}

// After the rename the folder's entry must reach the disk too. A folder that
// cannot be opened for reading, or a file system that cannot sync folders,
// leaves it to the system; an error of the device is reported.
void syncFolder(int folder) {
    UniqueFd readable(openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!readable) return;
    if (!syncFile(readable.get()) && errno != EINVAL && errno != EROFS && errno != EBADF)
        throw EWriteError();
}

void writeInPlace(const SaveTarget& target, FilePieces pieces, const SettingsLocation& location) {
    UniqueFd file(
        openat(target.folder(), target.name(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    struct stat info {};
    if (!file || fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode))
        throw EFCreateError(messagePath(location));
    // One buffer and one write: a kill midway leaves no mixture of lines.
    std::string content = JoinPieces(pieces);
    const auto newSize = static_cast<off_t>(content.size());
    // Until the length is cut, a NUL byte hides the old file's tail from
    // reading (which ends at the first NUL).
    if (info.st_size > newSize) content += '\0';
    const std::string_view whole = content;
    if (!writePiecesAt(file.get(), FilePieces(&whole, 1)) || !syncFile(file.get()))
        throw EWriteError();
    if (ftruncate(file.get(), newSize) != 0 || !syncFile(file.get())) throw EWriteError();
}

}  // namespace

std::string RunningExecutableFile() { return readLinkAt(AT_FDCWD, "/proc/self/exe"); }

std::string RealPath(const std::string& path) {
    char* real = realpath(path.c_str(), nullptr);
    if (real == nullptr) return {};
    std::string result(real);
    std::free(real);
    return result;
}

std::string UserConfigFolder() {
    const auto variable = [](const char* name) {
        const char* value = std::getenv(name);
        return std::string(value != nullptr ? value : "");
    };
    const std::string config = variable("XDG_CONFIG_HOME");
    if (config.starts_with('/')) return config;
    std::string home = variable("HOME");
    if (!home.starts_with('/')) {
        const passwd* account = getpwuid(geteuid());
        home = account != nullptr ? std::string(account->pw_dir) : std::string();
        if (!home.starts_with('/')) return {};
    }
    if (home.ends_with('/')) home.pop_back();
    return home + "/.config";
}

std::vector<std::string> SystemPrefixes() { return {"/usr", "/opt", "/bin", "/sbin"}; }

std::shared_ptr<FolderHandle> OpenFolder(const std::string& folder, bool create) {
    const std::string path = folder.empty() ? std::string(".") : folder;
    int fd = open(path.c_str(), kFolderFlags);
    if (fd < 0 && errno == ENOENT && create) {
        makeFolders(path);
        fd = open(path.c_str(), kFolderFlags);
    }
    if (fd < 0) return nullptr;
    return std::make_shared<FolderHandle>(fd);
}

bool FolderWasRemoved(const FolderHandle& folder) {
    struct stat info {};
    return fstat(folder.fd(), &info) == 0 && info.st_nlink == 0;
}

bool EntryExists(const SettingsLocation& location) {
    struct stat info {};
    const int folder = folderFd(location, false);
    return folder >= 0 &&
           fstatat(folder, location.fileName().c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0;
}

bool FileExists(const SettingsLocation& location) {
    struct stat info {};
    const int folder = folderFd(location, false);
    return folder >= 0 && fstatat(folder, location.fileName().c_str(), &info, 0) == 0 &&
           S_ISREG(info.st_mode);
}

bool FolderIsWritable(const SettingsLocation& location) {
    const int folder = folderFd(location, false);
    return folder >= 0 && faccessat(folder, ".", W_OK, AT_EACCESS) == 0;
}

std::string ReadSettingsFile(const SettingsLocation& location, std::size_t sizeBound) {
    const int folder = folderFd(location, false);
    // Non-blocking, so that a FIFO put there is refused rather than waited on.
    UniqueFd file(folder < 0 ? -1
                             : openat(folder, location.fileName().c_str(),
                                      O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    struct stat info {};
    if (!file || fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode) ||
        static_cast<std::size_t>(info.st_size) > sizeBound) {
        throw EFOpenError(messagePath(location));
    }
    // One byte more than the size, to see the end at once; a file that grows
    // meanwhile is read on, within the bound.
    std::string bytes(static_cast<std::size_t>(info.st_size) + 1, '\0');
    std::size_t done = 0;
    for (;;) {
        if (done == bytes.size()) {
            if (bytes.size() > sizeBound) throw EFOpenError(messagePath(location));
            bytes.resize(std::min(bytes.size() * 2, sizeBound + 1));
        }
        const ssize_t n = read(file.get(), bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw EFOpenError(messagePath(location));
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    bytes.resize(done);
    return bytes;
}

void WriteSettingsFile(const SettingsLocation& location, FilePieces content,
                       FolderSync folderSync) {
    const int folder = folderFd(location, true);
    if (folder < 0) throw EFCreateError(messagePath(location));
    SaveTarget target(folder, location.fileName());
    if (!target.followLinks()) throw EFCreateError(messagePath(location));

    struct stat old {};
    const bool oldExists = fstatat(target.folder(), target.name(), &old, 0) == 0;
    const bool oldIsFile = oldExists && S_ISREG(old.st_mode);
    // The rename alone would replace a read-only file in a writable folder.
    if (oldIsFile && faccessat(target.folder(), target.name(), W_OK, AT_EACCESS) != 0)
        throw EFCreateError(messagePath(location));

    NewFile file;
    if (const int error = file.create(target.folder()); error != 0) {
        if (oldIsFile && (error == EACCES || error == EPERM)) {
            writeInPlace(target, content, location);
            return;
        }
        throw EFCreateError(messagePath(location));
    }
    fillNewFile(file, content, oldIsFile ? &old : nullptr);
    if (!file.giveName()) {
        if (!file.createNamed()) throw EFCreateError(messagePath(location));
        fillNewFile(file, content, oldIsFile ? &old : nullptr);
    }
    if (renameat(target.folder(), file.name(), target.folder(), target.name()) != 0)
        throw EFCreateError(messagePath(location));
    file.keep();
    if (folderSync == FolderSync::AfterRename) syncFolder(target.folder());
}

}  // namespace detail
}  // namespace quovara
