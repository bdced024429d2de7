#include "test_support.h"

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <exception>

#include "settings.h"

namespace quovara::test {

std::optional<std::string> ReadBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray bytes = file.readAll();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

void WriteBytes(const QString& path, std::string_view bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(file.write(bytes.data(), static_cast<qint64>(bytes.size())),
              static_cast<qint64>(bytes.size()));
}

std::string Outcome(const std::function<void()>& action) {
    try {
        action();
        return "ok";
    } catch (const EFOpenError& e) {
        return "EFOpenError: " + e.message();
    } catch (const EFCreateError& e) {
        return "EFCreateError: " + e.message();
    } catch (const EWriteError& e) {
        return "EWriteError: " + e.message();
    } catch (const Exception& e) {
        return "Exception: " + e.message();
    }
}

bool RunningAsRoot() { return geteuid() == 0; }

void GiveToUnprivilegedUser(const QString& path) {
    if (!RunningAsRoot()) return;
    ASSERT_EQ(lchown(QFile::encodeName(path).constData(), kUnprivilegedId, kUnprivilegedId), 0)
        << path.toStdString() << ": " << std::strerror(errno);
}

void SetMode(const QString& path, unsigned mode) {
    ASSERT_EQ(chmod(QFile::encodeName(path).constData(), static_cast<mode_t>(mode)), 0)
        << path.toStdString() << ": " << std::strerror(errno);
}

namespace {

// Returns an empty text on success, else what went wrong.
std::string dropToUnprivilegedUser() {
    if (!RunningAsRoot()) return {};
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
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n > 0) {
            text.append(buffer, static_cast<std::size_t>(n));
        } else if (n == 0 || errno != EINTR) {
            return text;
        }
    }
}

}  // namespace

std::string RunInChild(RunAs who, const std::function<std::string()>& body) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return "pipe failed";
    const pid_t child = fork();
    if (child < 0) return "fork failed";
    if (child == 0) {
        close(pipeEnds[0]);
        writeAll(pipeEnds[1], runBody(who, body));
        close(pipeEnds[1]);
        _exit(0);  // no test-framework clean-up in the child
    }
    close(pipeEnds[1]);
    std::string text = readAll(pipeEnds[0]);
    close(pipeEnds[0]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFSIGNALED(status))
        return text + "[child killed by signal " + std::to_string(WTERMSIG(status)) + "]";
    return text;
}

void ScratchFolderTest::SetUp() {
    ASSERT_TRUE(folder_.isValid());
    // QTemporaryDir makes the folder private to its owner.
    SetMode(folder_.path(), 0755);
    const QString probe = folder_.path();
    const std::string reach = RunInChild(RunAs::Unprivileged, [&] {
        return QDir(probe).exists() ? std::string("reachable") : std::string("unreachable");
    });
    ASSERT_EQ(reach, "reachable") << "the unprivileged user cannot reach " << probe.toStdString()
                                  << "; point TMPDIR to a folder everyone may enter";
}

void ScratchFolderTest::TearDown() {
    // Folders made read-only would keep an unprivileged owner from removing
    // their content.
    QDirIterator folders(folder_.path(), QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                         QDirIterator::Subdirectories);
    while (folders.hasNext()) chmod(QFile::encodeName(folders.next()).constData(), 0755);
}

QString ScratchFolderTest::makeFolder(const QString& name, unsigned mode) {
    QString folder = path(name);
    EXPECT_TRUE(QDir().mkpath(folder)) << folder.toStdString();
    SetMode(folder, mode);
    return folder;
}

}  // namespace quovara::test
