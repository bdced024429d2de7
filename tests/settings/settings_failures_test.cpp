// Real failures of the settings file. Permission cases run
// as an unprivileged user and the short write under a file-size limit, each in
// a forked child (see test_support.h), so they hold for root too.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "fake_window.h"
#include "settings.h"
#include "test_support.h"

namespace quovara::test {
namespace {

const std::string kOldFile = "[Quovara]\r\nxPos=10\r\nyPos=20\r\nHours=9\r\n";

std::string saveDefaultWindow(const std::string& path) {
    return Outcome([&] {
        SettingsList list;
        SaveSettings(FakeWindow(), list, path);
    });
}

Names filesIn(const std::string& folder) { return NamesIn(folder); }

class LoadFailureTest : public ScratchFolderTest {};

TEST_F(LoadFailureTest, UnreadableFileRaisesOpenErrorBeforeAnythingChanges) {
    const std::string file = path("Quovara.ini");
    WriteBytes(file, kOldFile);
    SetMode(file, 0000);
    const std::string result = RunInChild(RunAs::Unprivileged, [&] {
        FakeWindow window;
        SettingsList list;
        list.append("kept");
        std::string outcome = Outcome([&] { LoadSettings(window, list, file); });
        outcome += window.describe() == FakeWindow().describe() ? " | window unchanged"
                                                                : " | window changed";
        outcome += list.lines() == std::vector<std::string>{"kept"} ? " | list unchanged"
                                                                    : " | list changed";
        return outcome;
    });
    EXPECT_EQ(result,
              "EFOpenError: Cannot open file " + file + " | window unchanged | list unchanged");
}

enum class OldFile { None, Writable, ReadOnly };

struct SaveCase {
    const char* name;
    bool folderWritable;
    OldFile oldFile;
    bool saves;
};

void PrintTo(const SaveCase& c, std::ostream* out) { *out << c.name; }

class SaveFailureTest : public ScratchFolderTest, public ::testing::WithParamInterface<SaveCase> {
protected:
    // The folder and file as the unprivileged user sees them.
    std::string prepare(const SaveCase& c) {
        const std::string folder = makeFolder("settings");
        if (c.folderWritable) GiveToUnprivilegedUser(folder);
        std::string file = folder + "/Quovara.ini";
        if (c.oldFile != OldFile::None) {
            WriteBytes(file, kOldFile);
            GiveToUnprivilegedUser(file);
            SetMode(file, c.oldFile == OldFile::ReadOnly ? 0444 : 0644);
        }
        if (!c.folderWritable) SetMode(folder, 0555);
        return file;
    }
};

TEST_P(SaveFailureTest, SavesOrLeavesTheOldFileUntouched) {
    const SaveCase& c = GetParam();
    const std::string file = prepare(c);
    const std::string outcome =
        RunInChild(RunAs::Unprivileged, [&] { return saveDefaultWindow(file); });

    if (c.saves) {
        EXPECT_EQ(outcome, "ok");
        EXPECT_EQ(ReadBytes(file), kDefaultFile);
    } else {
        EXPECT_EQ(outcome, "EFCreateError: Cannot create file " + file);
        const std::optional<std::string> old =
            c.oldFile == OldFile::None ? std::nullopt : std::optional(kOldFile);
        EXPECT_EQ(ReadBytes(file), old);
    }
    EXPECT_EQ(filesIn(file.substr(0, file.rfind('/'))),
              c.oldFile == OldFile::None && !c.saves ? Names{} : Names{"Quovara.ini"});
}

INSTANTIATE_TEST_SUITE_P(
    Permissions, SaveFailureTest,
    ::testing::Values(
        // The ordinary case, and proof that the user may write in this setup.
        SaveCase{"WritableFileInWritableFolder", true, OldFile::Writable, true},
        SaveCase{"NewFileInWritableFolder", true, OldFile::None, true},
        // Renaming over a read-only file would succeed in a writable folder;
        // the read-only file must refuse the save all the same.
        SaveCase{"ReadOnlyFileInWritableFolder", true, OldFile::ReadOnly, false},
        SaveCase{"NewFileInUnwritableFolder", false, OldFile::None, false},
        SaveCase{"ReadOnlyFileInUnwritableFolder", false, OldFile::ReadOnly, false},
        // No temporary file can be made beside it, but the file itself may be
        // written: it is written in place rather than never saved.
        SaveCase{"WritableFileInUnwritableFolder", false, OldFile::Writable, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveFailureTest, FolderThatCannotBeCreatedRaisesCreateError) {
    const std::string parent = makeFolder("config", 0555);
    const std::string file = parent + "/Quovara/Quovara.ini";
    const std::string outcome =
        RunInChild(RunAs::Unprivileged, [&] { return saveDefaultWindow(file); });
    EXPECT_EQ(outcome, "EFCreateError: Cannot create file " + file);
    EXPECT_EQ(filesIn(parent), Names{});
}

// A file-size limit makes write() fail for real part way through; the limit
// and the ignored SIGXFSZ end with the child.
std::string saveUnderSizeLimit(const std::string& file) {
    const rlimit limit{64, 64};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return "cannot set the size limit";
    std::signal(SIGXFSZ, SIG_IGN);
    return saveDefaultWindow(file);
}

class ShortWriteTest : public ScratchFolderTest {};

TEST_F(ShortWriteTest, FailedWriteKeepsTheOldFileByteForByte) {
    ASSERT_GT(kDefaultFile.size(), 64u);
    const std::string file = path("Quovara.ini");
    WriteBytes(file, kOldFile);
    const std::string outcome = RunInChild(RunAs::Caller, [&] { return saveUnderSizeLimit(file); });
    EXPECT_EQ(outcome, "EWriteError: Stream write error");
    EXPECT_EQ(ReadBytes(file), kOldFile);
    EXPECT_EQ(filesIn(path("")), Names{"Quovara.ini"});
}

TEST_F(ShortWriteTest, FailedFirstWriteLeavesNoFile) {
    const std::string file = path("Quovara.ini");
    const std::string outcome = RunInChild(RunAs::Caller, [&] { return saveUnderSizeLimit(file); });
    EXPECT_EQ(outcome, "EWriteError: Stream write error");
    EXPECT_EQ(filesIn(path("")), Names{});
}

}  // namespace
}  // namespace quovara::test
