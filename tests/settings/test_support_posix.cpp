// The settings tests' helpers that only POSIX systems have: forked children,
// an unprivileged user, programs run with their bytes as they are.
#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <system_error>

#include "test_support.h"

namespace quovara::test {

std::optional<std::string> ReadNativeBytes(const std::string& nativePath) {
    const int fd = open(nativePath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::string bytes;
    char buffer[65536];
    ssize_t n = 0;
    while ((n = read(fd, buffer, sizeof buffer)) > 0)
        bytes.append(buffer, static_cast<std::size_t>(n));
    close(fd);
    // n holds the last read's result: 0 at the end of the file, negative on an error, which
    // discards the bytes read so far.
    if (n < 0) return std::nullopt;
    return bytes;
}

void WriteNativeBytes(const std::string& nativePath, std::string_view bytes) {
    const int fd = open(nativePath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0) << nativePath << ": " << std::strerror(errno);
    const ssize_t written = write(fd, bytes.data(), bytes.size());
    close(fd);
    ASSERT_EQ(written, static_cast<ssize_t>(bytes.size())) << nativePath;
}

void MakeNativeFolder(const std::string& nativePath) {
    ASSERT_EQ(mkdir(nativePath.c_str(), 0755), 0) << nativePath << ": " << std::strerror(errno);
}

void RemoveNativeTree(const std::string& nativePath) {
    // What cannot be removed is left for the scratch folder's own clean-up
    // to report.
    std::error_code ignored;
    std::filesystem::remove_all(nativePath, ignored);
}

void MakeSymbolicLink(const std::string& target, const std::string& link) {
    ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0) << link << ": " << std::strerror(errno);
}

// lstat looks at the link itself, so a link whose target is gone still counts; a missing path
// gives false.
bool IsSymbolicLink(const std::string& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

std::string CanonicalPath(const std::string& path) {
    char* real = realpath(path.c_str(), nullptr);
    if (real == nullptr) return {};
    std::string result(real);
    std::free(real);
    return result;
}

std::string ThisProgram() {
    std::string path(4096, '\0');
    const ssize_t n = readlink("/proc/self/exe", path.data(), path.size());
    // readlink writes no terminator and returns the length, so the text is cut to it; a failure
    // leaves it empty.
    path.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    return path;
}

void CopyThisProgramTo(const std::string& nativePath) {
    const std::optional<std::string> program = ReadNativeBytes(ThisProgram());
    ASSERT_TRUE(program.has_value());
    WriteNativeBytes(nativePath, *program);
    // WriteNativeBytes creates files without execute permission, so it is added here.
    ASSERT_EQ(chmod(nativePath.c_str(), 0755), 0) << std::strerror(errno);
}

std::string FindProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string folders = path != nullptr ? path : "";
    // An empty entry means the current folder. With "/usr/bin::/bin" (14 characters) the entries
    // start at 0, 9 and 10 and give "/usr/bin", "." and "/bin"; start then becomes 15 and the loop
    // ends. The <= lets a trailing colon count as one more empty entry.
    for (std::size_t start = 0; start <= folders.size();) {
        std::size_t end = folders.find(':', start);
        if (end == std::string::npos) end = folders.size();
        const std::string folder = folders.substr(start, end - start);
        const std::string candidate = (folder.empty() ? "." : folder) + "/" + name;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
        start = end + 1;
    }
    return {};
}

bool RunningAsRoot() { return geteuid() == 0; }

void GiveToUnprivilegedUser(const std::string& path) {
    if (!RunningAsRoot()) return;
    ASSERT_EQ(lchown(path.c_str(), kUnprivilegedId, kUnprivilegedId), 0)
        << path << ": " << std::strerror(errno);
}

void SetMode(const std::string& path, unsigned mode) {
    ASSERT_EQ(chmod(path.c_str(), static_cast<mode_t>(mode)), 0)
        << path << ": " << std::strerror(errno);
}

namespace {

// Returns an empty text on success, else what went wrong.
std::string dropToUnprivilegedUser() {
    if (!RunningAsRoot()) return {};
    // The order matters: changing groups needs root's rights, which setresuid gives up, so the
    // user goes last. Setting the real, effective and saved ids together leaves no way back to
    // root. The first failing call stops the chain, so errno is its own.
    if (setgroups(0, nullptr) != 0 ||
        setresgid(kUnprivilegedId, kUnprivilegedId, kUnprivilegedId) != 0 ||
        setresuid(kUnprivilegedId, kUnprivilegedId, kUnprivilegedId) != 0) {
        return std::string("cannot drop privileges: ") + std::strerror(errno);
    }
    return {};
}

std::string runBody(RunAs who, const std::function<std::string()>& body) {
    if (who == RunAs::Unprivileged) {
        std::string failure = dropToUnprivilegedUser();
        if (!failure.empty()) return failure;
    }
    try {
        return body();
    } catch (const std::exception& e) {
        return std::string("escaped exception: ") + e.what();
    }
}

void writeAll(int fd, const std::string& text) {
    std::size_t done = 0;
    // A pipe may take only part of the text in one call, so done marks where the next write goes
    // on.
    while (done < text.size()) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n <= 0) return;
        done += static_cast<std::size_t>(n);
    }
}

std::string readAll(int fd) {
    std::string text;
    char buffer[4096];
    for (;;) {
        // read returns 0 only once every write end of the pipe is closed, so callers close their
        // own first. An interrupted read is tried again.
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n > 0) {
            text.append(buffer, static_cast<std::size_t>(n));
        } else if (n == 0 || errno != EINTR) {
            return text;
        }
    }
}

}  // namespace

ProgramRun RunProgram(const std::vector<std::string>& arguments, const std::string& workingFolder,
                      const std::vector<std::string>& environment) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return {};
    const pid_t child = fork();
    if (child < 0) return {};
    if (child == 0) {
        close(pipeEnds[0]);
        // The child leaves with 126 when its output or folder cannot be set up, and with 127 when
        // execv returns, which it does only on failure.
        if (dup2(pipeEnds[1], STDOUT_FILENO) < 0 || chdir(workingFolder.c_str()) != 0) _exit(126);
        // Set after the fork, so the parent's environment stays as it was.
        for (const std::string& entry : environment) putenv(const_cast<char*>(entry.c_str()));
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(pipeEnds[1]);
    ProgramRun run;
    // Read before waiting: a child that writes more than the pipe holds blocks until someone
    // reads, so waiting first would never end.
    run.output = readAll(pipeEnds[0]);
    close(pipeEnds[0]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// The body works on the child's copy of memory, so changes to captured variables are lost and only
// the returned text reaches the caller.
std::string RunInChild(RunAs who, const std::function<std::string()>& body) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return "pipe failed";
    const pid_t child = fork();
    if (child < 0) return "fork failed";
    if (child == 0) {
        close(pipeEnds[0]);
        writeAll(pipeEnds[1], runBody(who, body));
        close(pipeEnds[1]);
        // _exit also leaves stdio buffers unflushed, so output the parent had pending at the fork
        // is not written twice.
        _exit(0);  // no test-framework clean-up in the child
    }
    close(pipeEnds[1]);
    std::string text = readAll(pipeEnds[0]);
    close(pipeEnds[0]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // The child writes only after body has returned, so a crash inside body gives the note alone,
    // such as "[child killed by signal 11]".
    if (WIFSIGNALED(status))
        return text + "[child killed by signal " + std::to_string(WTERMSIG(status)) + "]";
    return text;
}

}  // namespace quovara::test
