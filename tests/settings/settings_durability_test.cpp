// What a save leaves when it is cut short: a failing write in place, a kill
// at any moment of the save, and a power loss after it (the folder must be
// synced once the new file has its name).
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <map>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "fake_window.h"
#include "settings.h"
#include "test_support.h"

namespace quovara::test {
namespace {

using Clock = std::chrono::steady_clock;

// A fresh window but for its Hours text, and the bytes it saves: the default
// file with that line changed (or left out when the text is empty). Old and
// new files of one round thus differ in length and content.
FakeWindow windowWithHours(const std::string& hours) {
    FakeWindow window;
    window.setText(Field::EditHour, hours);
    return window;
}

std::string savedBytesOf(const FakeWindow& window) {
    const std::string hours = window.text(Field::EditHour);
    std::string bytes = kDefaultFile;
    const std::string defaultLine = "Hours=1\r\n";
    return bytes.replace(bytes.find(defaultLine), defaultLine.size(),
                         hours.empty() ? "" : "Hours=" + hours + "\r\n");
}

// Where a settings file may be saved only in place: the folder is the
// caller's and locked, the file belongs to the unprivileged user.
class InPlaceTest : public ScratchFolderTest {
protected:
    QString prepareInPlace(const std::string& oldBytes) {
        const QString folder = makeFolder("locked");
        const QString file = folder + "/Quovara.ini";
        WriteBytes(file, oldBytes);
        GiveToUnprivilegedUser(file);
        SetMode(folder, 0555);
        return file;
    }
};

TEST_F(InPlaceTest, ShorterNewFileReplacesALongerOneExactly) {
    const std::string old = savedBytesOf(windowWithHours(std::string(300, '7')));
    const QString file = prepareInPlace(old);
    const std::string outcome = RunInChild(RunAs::Unprivileged, [&] {
        SettingsList list;
        return Outcome([&] { SaveSettings(FakeWindow(), list, file); });
    });
    EXPECT_EQ(outcome, "ok");
    EXPECT_EQ(ReadBytes(file), kDefaultFile);
}

#if defined(QUOVARA_SETTINGS_FOLDER_DESCRIPTORS)
// A write that fails part way (here at a 64-byte file-size limit) leaves the
// start of the new bytes over the old ones: never less than was there. (Qt's
// save-file class empties the file first.)
TEST_F(InPlaceTest, FailedWriteLeavesNoLessThanWasThere) {
    const std::string old = savedBytesOf(windowWithHours(std::string(40, '7')));
    ASSERT_GT(old.size(), 64u);
    const QString file = prepareInPlace(old);
    const std::string outcome = RunInChild(RunAs::Unprivileged, [&] {
        const rlimit limit{64, 64};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return std::string("cannot set the size limit");
        std::signal(SIGXFSZ, SIG_IGN);
        SettingsList list;
        return Outcome([&] { SaveSettings(FakeWindow(), list, file); });
    });
    EXPECT_EQ(outcome, "EWriteError: Stream write error");
    EXPECT_EQ(ReadBytes(file), kDefaultFile.substr(0, 64) + old.substr(64));
}

#endif

// --- Kills at random moments of the save ------------------------------------

enum class Save { Atomic, InPlace };

struct KillCase {
    const char* name;
    Save save;
};

void PrintTo(const KillCase& c, std::ostream* out) { *out << c.name; }

class KillDuringSaveTest : public ScratchFolderTest,
                           public ::testing::WithParamInterface<KillCase> {
protected:
    void SetUp() override {
        ScratchFolderTest::SetUp();
        const QString folder = makeFolder("settings");
        file_ = folder + "/Quovara.ini";
        if (GetParam().save == Save::InPlace) {
            WriteBytes(file_, "");
            GiveToUnprivilegedUser(file_);
            SetMode(folder, 0555);
        }
    }

    // Starts a child that saves `window` and returns its id once the child is
    // about to call SaveSettings. Optionally lets it run to its end.
    pid_t startSave(const FakeWindow& window) {
        int ready[2];
        if (pipe(ready) != 0) return -1;
        const pid_t child = fork();
        if (child == 0) {
            close(ready[0]);
            if (GetParam().save == Save::InPlace && setuid(kUnprivilegedId) != 0 &&
                RunningAsRoot()) {
                _exit(3);
            }
            SettingsList list;
            const char go = 'g';
            if (write(ready[1], &go, 1) != 1) _exit(4);
            try {
                SaveSettings(window, list, file_);
            } catch (...) {
                _exit(2);
            }
            _exit(0);
        }
        close(ready[1]);
        char go = 0;
        const bool started = read(ready[0], &go, 1) == 1;
        close(ready[0]);
        return started ? child : -1;
    }

    static int reap(pid_t child) {
        int status = 0;
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
        return status;
    }

    // How long a child takes from its signal to its end, at the fastest.
    Clock::duration shortestSave() {
        Clock::duration shortest = Clock::duration::max();
        for (int i = 0; i < 10; ++i) {
            const pid_t child = startSave(windowWithHours("x"));
            const auto start = Clock::now();
            if (child < 0) return Clock::duration::zero();
            const int status = reap(child);
            if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return Clock::duration::zero();
            shortest = std::min(shortest, Clock::now() - start);
        }
        return shortest;
    }

    QString file_;
};

// The file after a kill must be the whole old file or the whole new one; in
// place, the new bytes may still be followed by a NUL byte and the old file's
// tail, which reading ignores, so it loads as the whole new file.
TEST_P(KillDuringSaveTest, TheFileIsAlwaysTheWholeOldOrTheWholeNewOne) {
    const Clock::duration saveTime = shortestSave();
    ASSERT_GT(saveTime, Clock::duration::zero()) << "a save without a kill failed";
    std::mt19937 random(12345);
    // Kills fall between the start of the save and three times its shortest
    // length. A save may take far longer than its shortest (a slow or busy
    // disk's syncs), so the window widens while no kill has yet landed after
    // the save, and narrows while none has landed before it.
    Clock::rep killWindow = 3 * saveTime.count();
    std::map<std::string, int> outcomes;
    const auto newFiles = [&] { return outcomes["new"] + outcomes["new, old tail behind a NUL"]; };
    constexpr int kRounds = 250;
    constexpr int kRoundsPerAdjustment = 20;
    for (int round = 0; round < kRounds; ++round) {
        if (round > 0 && round % kRoundsPerAdjustment == 0) {
            if (newFiles() == 0) {
                killWindow *= 2;
            } else if (outcomes["old"] == 0) {
                killWindow = std::max<Clock::rep>(1, killWindow / 2);
            }
        }
        std::uniform_int_distribution<Clock::rep> delay(0, killWindow);
        // Old and new files differ in length in both directions.
        const std::string oldBytes = savedBytesOf(windowWithHours(std::string(round % 97, 'o')));
        const FakeWindow next = windowWithHours(std::string((round * 7) % 89, 'n'));
        const std::string newBytes = savedBytesOf(next);
        WriteBytes(file_, oldBytes);

        const pid_t child = startSave(next);
        ASSERT_GT(child, 0);
        const auto killAt = Clock::now() + Clock::duration(delay(random));
        while (Clock::now() < killAt) {
        }
        kill(child, SIGKILL);
        reap(child);

        const std::string now = ReadBytes(file_).value_or("<no file>");
        if (now == oldBytes) {
            ++outcomes["old"];
        } else if (now == newBytes) {
            ++outcomes["new"];
        } else if (GetParam().save == Save::InPlace && now.size() == oldBytes.size() &&
                   now.compare(0, newBytes.size(), newBytes) == 0 && now[newBytes.size()] == '\0') {
            ++outcomes["new, old tail behind a NUL"];
        } else {
            ADD_FAILURE() << "round " << round << ": the file is neither the old nor the new one:\n"
                          << now;
            ++outcomes["broken"];
        }
    }
    std::string summary;
    for (const auto& [outcome, count] : outcomes) {
        summary += outcome + ": " + std::to_string(count) + "; ";
        RecordProperty(outcome, count);
    }
    // Kills landed before the save had replaced anything and after it was done.
    EXPECT_GT(outcomes["old"], 0) << summary;
    EXPECT_GT(newFiles(), 0) << summary;
    EXPECT_EQ(outcomes["broken"], 0) << summary;
}

const KillCase kKillCases[] = {
    {"Atomic", Save::Atomic},
#if defined(QUOVARA_SETTINGS_FOLDER_DESCRIPTORS)
    // Qt's save-file class empties the file before it writes in place.
    {"InPlace", Save::InPlace},
#endif
};

INSTANTIATE_TEST_SUITE_P(Saves, KillDuringSaveTest, ::testing::ValuesIn(kKillCases),
                         [](const auto& info) { return std::string(info.param.name); });

// --- The folder is synced after the rename ------------------------------------

#if defined(QUOVARA_SETTINGS_FOLDER_DESCRIPTORS)

class FolderSyncTest : public ScratchFolderTest {};

// strace shows the system calls of a real save: after the rename that gives
// the new file its name, the folder itself must be synced, or a power loss
// may undo the rename though the program reported success.
TEST_F(FolderSyncTest, TheFolderIsSyncedAfterTheRename) {
    const QString strace = QStandardPaths::findExecutable(QStringLiteral("strace"));
    if (strace.isEmpty()) GTEST_SKIP() << "strace is not installed";
    const std::string tracer = QFile::encodeName(strace).toStdString();
    if (RunProgram({tracer, "-qq", "-o", "/dev/null", "/bin/true"}, "/").status != 0)
        GTEST_SKIP() << "strace may not trace here";
    const QString folder = makeFolder("settings");
    WriteBytes(folder + "/Quovara.ini", "old\r\n");
    const std::string log = nativePath("strace.log");
    // LeakSanitizer, where it is built in, cannot stop a traced program's
    // threads at exit; leaks are looked for in the other tests.
    const ProgramRun run =
        RunProgram({tracer, "-f", "-qq", "-y", "-o", log, "-e",
                    "trace=rename,renameat,renameat2,fsync,fdatasync", ThisProgram(), kSaveTo,
                    QFile::encodeName(folder + "/Quovara.ini").toStdString()},
                   nativePath(""), {"ASAN_OPTIONS=detect_leaks=0"});
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.output, "ok\n");
    ASSERT_EQ(ReadBytes(folder + "/Quovara.ini"), kDefaultFile);

    const std::string calls = ReadNativeBytes(log).value_or("");
    const std::string folderName =
        QFile::encodeName(QFileInfo(folder).canonicalFilePath()).toStdString();
    std::size_t renameLine = std::string::npos;
    for (std::size_t at = calls.find("rename"); at != std::string::npos;
         at = calls.find("rename", at + 1)) {
        const std::size_t end = calls.find('\n', at);
        if (calls.substr(at, end - at).find("Quovara.ini\"") != std::string::npos) renameLine = at;
    }
    ASSERT_NE(renameLine, std::string::npos) << "no rename to Quovara.ini:\n" << calls;
    const std::string folderSync = "fsync(";
    bool synced = false;
    for (std::size_t at = calls.find(folderSync, renameLine); at != std::string::npos;
         at = calls.find(folderSync, at + 1)) {
        const std::size_t end = calls.find('\n', at);
        if (calls.substr(at, end - at).find("<" + folderName + ">") != std::string::npos)
            synced = true;
    }
    EXPECT_TRUE(synced) << "the folder " << folderName << " is not synced after the rename:\n"
                        << calls;
}

#endif

}  // namespace
}  // namespace quovara::test
