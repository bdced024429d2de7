// What a save leaves when it is cut short: a failing write in place, a kill
// at each of its system calls, and a power loss after it (the folder must be
// synced once the new file has its name).
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "fake_window.h"
#include "settings.h"
#include "test_support.h"

namespace quovara::test {
namespace {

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
    std::string prepareInPlace(const std::string& oldBytes) {
        const std::string folder = makeFolder("locked");
        const std::string file = folder + "/Quovara.ini";
        WriteBytes(file, oldBytes);
        GiveToUnprivilegedUser(file);
        SetMode(folder, 0555);
        return file;
    }
};

TEST_F(InPlaceTest, ShorterNewFileReplacesALongerOneExactly) {
    const std::string old = savedBytesOf(windowWithHours(std::string(300, '7')));
    const std::string file = prepareInPlace(old);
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
    const std::string file = prepareInPlace(old);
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

// --- A kill at each system call of the save ---------------------------------

// The save runs as a program of its own (this test program with --save-to)
// under strace. A first run lists the system calls it makes. Then, for each
// call from the first one that names the settings folder to the one after the
// last such call, a fresh run is killed by strace on entry to that call:
// every moment between two calls of the save is met once, and no call before
// the first or after the last one on the folder can change the file. After each kill the file must
// be the whole old file or the whole new one. A kill is aimed at a call by its name and its count
// among the calls of that name, so every run must make the same calls: the program runs without
// address-space randomisation, which would change what AddressSanitizer does at start-up.

enum class Save { Atomic, InPlace };

struct KillCase {
    const char* name;
    Save save;
    // The Hours text of the old file; the new file is a fresh window's.
    std::size_t oldHoursLength;
};

void PrintTo(const KillCase& c, std::ostream* out) { *out << c.name; }

// One system call of a strace log ("name(arguments) = result").
struct SystemCall {
    std::string name;
    std::string line;
};

// The calls of a log written with -y, in order; signal and exit lines are
// left out.
std::vector<SystemCall> CallsOf(const std::string& log) {
    std::vector<SystemCall> calls;
    std::size_t at = 0;
    while (at < log.size()) {
        std::size_t end = log.find('\n', at);
        if (end == std::string::npos) end = log.size();
        const std::string line = log.substr(at, end - at);
        at = end + 1;
        const std::size_t open = line.find('(');
        if (line.empty() || line.starts_with("---") || line.starts_with("+++") ||
            open == std::string::npos)
            continue;
        calls.push_back({line.substr(0, open), line});
    }
    return calls;
}

class KillDuringSaveTest : public ScratchFolderTest,
                           public ::testing::WithParamInterface<KillCase> {
protected:
    void SetUp() override {
        ScratchFolderTest::SetUp();
        tracer_ = FindProgram("strace");
        if (tracer_.empty()) GTEST_SKIP() << "strace is not installed";
        fixedLayout_ = FindProgram("setarch");
        if (fixedLayout_.empty()) GTEST_SKIP() << "setarch (util-linux) is not installed";
        if (RunProgram({fixedLayout_, "-R", tracer_, "-qq", "-o", "/dev/null", "/bin/true"}, "/")
                .status != 0)
            GTEST_SKIP() << "strace may not trace here";
        // A copy of this program where the unprivileged user may run it.
        program_ = nativePath("saver");
        CopyThisProgramTo(program_);
        folder_ = makeFolder("settings");
        file_ = folder_ + "/Quovara.ini";
        if (GetParam().save == Save::InPlace) {
            WriteBytes(file_, "");
            GiveToUnprivilegedUser(file_);
            SetMode(folder_, 0555);
        }
    }

    // Saves a fresh window to the file under strace, which logs every call to
    // `log` and, given `kill`, kills the program on entry to the call
    // `kill->first` for the `kill->second`-th time.
    ProgramRun save(const std::string& log,
                    const std::optional<std::pair<std::string, int>>& kill) const {
        std::vector<std::string> arguments{fixedLayout_, "-R",   tracer_, "-q", "-y",
                                           "-s",         "4096", "-o",    log};
        if (GetParam().save == Save::InPlace && RunningAsRoot()) {
            const passwd* user = getpwuid(kUnprivilegedId);
            if (user == nullptr) return {};
            arguments.insert(arguments.end(), {"-u", user->pw_name});
        }
        if (kill) {
            arguments.push_back("-e");
            arguments.push_back("inject=" + kill->first +
                                ":signal=KILL:when=" + std::to_string(kill->second));
        }
        arguments.insert(arguments.end(), {program_, kSaveTo, file_});
        // LeakSanitizer, where it is built in, cannot stop a traced program's
        // threads at exit; leaks are looked for in the other tests.
        return RunProgram(arguments, nativeFolder(), {"ASAN_OPTIONS=detect_leaks=0"});
    }

    std::string tracer_;
    std::string fixedLayout_;
    std::string program_;
    std::string folder_;
    std::string file_;
};

TEST_P(KillDuringSaveTest, TheFileIsAlwaysTheWholeOldOrTheWholeNewOne) {
    const std::string oldBytes =
        savedBytesOf(windowWithHours(std::string(GetParam().oldHoursLength, 'o')));
    const std::string& newBytes = kDefaultFile;
    ASSERT_NE(oldBytes.size(), newBytes.size());

    WriteBytes(file_, oldBytes);
    const std::string referenceLog = nativePath("reference.log");
    const ProgramRun reference = save(referenceLog, std::nullopt);
    ASSERT_EQ(reference.status, 0);
    ASSERT_EQ(reference.output, "ok\n");
    ASSERT_EQ(ReadBytes(file_), newBytes);
    const std::vector<SystemCall> calls = CallsOf(ReadNativeBytes(referenceLog).value_or(""));
    const std::string folderName = CanonicalPath(folder_);
    // The run starts with the execve that names the file among its arguments.
    ASSERT_FALSE(calls.empty());
    ASSERT_EQ(calls.front().name, "execve");
    const auto first = std::find_if(calls.begin() + 1, calls.end(), [&](const SystemCall& call) {
        return call.line.find(folderName) != std::string::npos;
    });
    ASSERT_NE(first, calls.end()) << "no call names " << folderName;

    // After the last call on the folder, nothing changes the file: the kill
    // at the call after it is the last one needed.
    const auto last = std::find_if(calls.rbegin(), calls.rend(), [&](const SystemCall& call) {
                          return call.line.find(folderName) != std::string::npos;
                      }).base();
    const auto end = last == calls.end() ? last : last + 1;

    std::map<std::string, int> seen;  // calls of each name so far
    for (auto call = calls.begin(); call != first; ++call) ++seen[call->name];
    std::vector<std::string> outcomes;
    for (auto call = first; call != end; ++call) {
        const int ordinal = ++seen[call->name];
        WriteBytes(file_, oldBytes);
        const std::string log = nativePath("killed.log");
        const ProgramRun killed = save(log, std::make_pair(call->name, ordinal));
        const std::string where = call->name + " #" + std::to_string(ordinal) + ": " + call->line;

        // The kill met the very call meant: the run made the reference's
        // calls up to it, and no more.
        const std::string killedLog = ReadNativeBytes(log).value_or("");
        const std::vector<SystemCall> made = CallsOf(killedLog);
        const auto callCount = static_cast<std::size_t>(call - calls.begin()) + 1;
        ASSERT_EQ(killed.status, -1) << where;
        ASSERT_NE(killedLog.find("+++ killed by SIGKILL +++"), std::string::npos) << where;
        ASSERT_EQ(made.size(), callCount) << where << "\n" << killedLog;
        ASSERT_EQ(made.back().name, call->name) << where;

        const std::string now = ReadBytes(file_).value_or("<no file>");
        if (now == oldBytes) {
            outcomes.push_back("old");
        } else if (now == newBytes) {
            outcomes.push_back("new");
        } else if (GetParam().save == Save::InPlace && now.size() == oldBytes.size() &&
                   now.compare(0, newBytes.size(), newBytes) == 0 && now[newBytes.size()] == '\0') {
            // In place, the new bytes may still be followed by a NUL byte and
            // the old file's tail, which reading ignores.
            outcomes.push_back("new, old tail behind a NUL");
        } else {
            ADD_FAILURE() << "killed at " << where
                          << "\nthe file is neither the old nor the new one:\n"
                          << now;
            outcomes.push_back("broken");
        }
    }
    // The first kill came before the file changed, the last after the save.
    ASSERT_FALSE(outcomes.empty());
    EXPECT_EQ(outcomes.front(), "old");
    EXPECT_EQ(outcomes.back(), "new");
}

const KillCase kKillCases[] = {
    {"AtomicOverALongerFile", Save::Atomic, 40},
    {"AtomicOverAShorterFile", Save::Atomic, 0},
#if defined(QUOVARA_SETTINGS_FOLDER_DESCRIPTORS)
    // Qt's save-file class empties the file before it writes in place.
    {"InPlaceOverALongerFile", Save::InPlace, 40},
    {"InPlaceOverAShorterFile", Save::InPlace, 0},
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
    const std::string tracer = FindProgram("strace");
    if (tracer.empty()) GTEST_SKIP() << "strace is not installed";
    if (RunProgram({tracer, "-qq", "-o", "/dev/null", "/bin/true"}, "/").status != 0)
        GTEST_SKIP() << "strace may not trace here";
    const std::string folder = makeFolder("settings");
    WriteBytes(folder + "/Quovara.ini", "old\r\n");
    const std::string log = nativePath("strace.log");
    // LeakSanitizer, where it is built in, cannot stop a traced program's
    // threads at exit; leaks are looked for in the other tests.
    const ProgramRun run = RunProgram({tracer, "-f", "-qq", "-y", "-o", log, "-e",
                                       "trace=rename,renameat,renameat2,fsync,fdatasync",
                                       ThisProgram(), kSaveTo, folder + "/Quovara.ini"},
                                      nativePath(""), {"ASAN_OPTIONS=detect_leaks=0"});
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.output, "ok\n");
    ASSERT_EQ(ReadBytes(folder + "/Quovara.ini"), kDefaultFile);

    const std::string calls = ReadNativeBytes(log).value_or("");
    const std::string folderName = CanonicalPath(folder);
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
