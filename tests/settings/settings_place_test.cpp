// Where the settings file lies: beside the executable, whatever bytes the
// folder's name holds and whatever the current directory is, or in the
// per-user folder; for an installed program, beside it only for a portable
// copy; never in the current directory.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "fake_window.h"
#include "settings.h"
#include "test_support.h"

namespace quovara::test {
namespace {

Names namesIn(const std::string& folder) { return NamesIn(folder); }

// --- The rule, on folders given to it ----------------------------------------

// Where the executable lies.
enum class Folder {
    Plain,            // a folder of the user's, a build folder
    InstallBin,       // the folder `cmake --install` fills
    SystemPrefix,     // below a system prefix (/usr, /opt, ...)
    PrefixLookalike,  // a sibling whose name starts like a system prefix
};
enum class Place { Beside, PerUser };

struct PathCase {
    const char* name;
    Folder folder;
    // For the user the rule runs as: the unprivileged user, or the caller
    // (root in CI, who may write anywhere).
    bool folderWritable;
    RunAs runAs;
    bool fileBesideExecutable;
    // Started through a symbolic link in a folder of another kind (a system
    // prefix for a plain executable, a plain folder otherwise): the real
    // folder decides.
    bool startedThroughLink;
    Place expected;
};

void PrintTo(const PathCase& c, std::ostream* out) { *out << c.name; }

class SettingsPathTest : public ScratchFolderTest, public ::testing::WithParamInterface<PathCase> {
protected:
    // The scratch folders that stand for the system's, and the rule's input.
    SettingsFolders folders() const {
        SettingsFolders f;
        f.userFolder = path("home/.config/Quovara");
        f.installBinFolder = path("install/bin");
        f.systemPrefixes = {path("system")};
        return f;
    }

    std::string folderOfKind(Folder kind) {
        switch (kind) {
            case Folder::Plain:
                return makeFolder("build/ui");
            case Folder::InstallBin:
                return makeFolder("install/bin");
            case Folder::SystemPrefix:
                return makeFolder("system/quovara/bin");
            case Folder::PrefixLookalike:
                return makeFolder("systemwide/bin");
        }
        return {};
    }
};

TEST_P(SettingsPathTest, ChoosesExecutableFolderOrUserFolder) {
    const PathCase& c = GetParam();
    const std::string realFolder = folderOfKind(c.folder);
    if (c.folderWritable) GiveToUnprivilegedUser(realFolder);
    const std::string executable = realFolder + "/quovara";
    WriteBytes(executable, "");
    if (c.fileBesideExecutable) WriteBytes(realFolder + "/Quovara.ini", "");
    std::string started = executable;
    if (c.startedThroughLink) {
        const std::string linkFolder =
            c.folder == Folder::Plain ? makeFolder("system/bin") : makeFolder("links");
        started = linkFolder + "/quovara";
        MakeSymbolicLink(executable, started);
    }
    if (!c.folderWritable) SetMode(realFolder, 0555);

    SettingsFolders input = folders();
    input.executableFile = started;
    const std::string chosen = RunInChild(c.runAs, [&] { return BuildSettingsPath(input).path(); });
    const std::string expected = c.expected == Place::PerUser
                                     ? path("home/.config/Quovara/Quovara.ini")
                                     : CanonicalPath(realFolder) + "/Quovara.ini";
    EXPECT_EQ(chosen, expected);
}

INSTANTIATE_TEST_SUITE_P(Folders, SettingsPathTest,
                         ::testing::Values(
                             // A build run from its build folder, or a copy in a folder of the
                             // user's: beside it when the folder may be written or holds the file.
                             PathCase{"Writable", Folder::Plain, true, RunAs::Unprivileged, false,
                                      false, Place::Beside},
                             PathCase{"Unwritable", Folder::Plain, false, RunAs::Unprivileged,
                                      false, false, Place::PerUser},
                             PathCase{"UnwritableHoldingTheFile", Folder::Plain, false,
                                      RunAs::Unprivileged, true, false, Place::Beside},
                             PathCase{"LinkToUnwritable", Folder::Plain, false, RunAs::Unprivileged,
                                      false, true, Place::PerUser},
                             // The link lies below a system prefix; the real folder is plain.
                             PathCase{"LinkToWritable", Folder::Plain, true, RunAs::Unprivileged,
                                      false, true, Place::Beside},
                             PathCase{"LookalikeOfAPrefix", Folder::PrefixLookalike, true,
                                      RunAs::Unprivileged, false, false, Place::Beside},
                             // Installed: never beside it, even where it could be written (by the
                             // user, or by root) ...
                             PathCase{"InstallFolderWritable", Folder::InstallBin, true,
                                      RunAs::Unprivileged, false, false, Place::PerUser},
                             PathCase{"InstallFolderAsCaller", Folder::InstallBin, false,
                                      RunAs::Caller, false, false, Place::PerUser},
                             PathCase{"SystemPrefixWritable", Folder::SystemPrefix, true,
                                      RunAs::Unprivileged, false, false, Place::PerUser},
                             PathCase{"SystemPrefixAsCaller", Folder::SystemPrefix, false,
                                      RunAs::Caller, false, false, Place::PerUser},
                             PathCase{"LinkIntoSystemPrefix", Folder::SystemPrefix, true,
                                      RunAs::Caller, false, true, Place::PerUser},
                             // ... unless a Quovara.ini stands there: a portable copy.
                             PathCase{"InstallFolderHoldingTheFile", Folder::InstallBin, false,
                                      RunAs::Unprivileged, true, false, Place::Beside},
                             PathCase{"SystemPrefixHoldingTheFile", Folder::SystemPrefix, false,
                                      RunAs::Caller, true, false, Place::Beside}),
                         [](const auto& info) { return std::string(info.param.name); });

class SettingsPathEdgeTest : public ScratchFolderTest {};

// Without any home folder, an installed program has no place: nothing is
// loaded, and a save fails rather than writing beside it or in the current
// directory.
TEST_F(SettingsPathEdgeTest, InstalledWithoutAHomeHasNoPlace) {
    const std::string bin = makeFolder("system/bin");
    WriteBytes(bin + "/quovara", "");
    SettingsFolders input;
    input.executableFile = bin + "/quovara";
    input.systemPrefixes = {path("system")};
    const SettingsLocation location = BuildSettingsPath(input);
    EXPECT_TRUE(location.isEmpty());
    FakeWindow window;
    SettingsList list;
    EXPECT_EQ(Outcome([&] { LoadSettings(window, list, location); }), "ok");
    EXPECT_EQ(Outcome([&] { SaveSettings(window, list, location); }),
              "EFCreateError: Cannot create file Quovara.ini");
    EXPECT_EQ(namesIn(bin), Names{"quovara"});
}

// An executable path without a folder (as a name alone on the command line
// may give) never means the current directory.
TEST_F(SettingsPathEdgeTest, ExecutableWithoutAFolderUsesThePerUserFolder) {
    SettingsFolders input;
    input.executableFile = "quovara";
    input.userFolder = path("config/Quovara");
    EXPECT_EQ(BuildSettingsPath(input).path(), path("config/Quovara/Quovara.ini"));
}

// The real system prefixes and install folder: an executable in /usr/bin is
// installed. As root, who may write there, the file must still not go there.
TEST_F(SettingsPathEdgeTest, ProgramInUsrBinUsesThePerUserFolder) {
    SettingsFolders input = RunningProgramFolders();
    if (access("/usr/bin/Quovara.ini", F_OK) == 0)
        GTEST_SKIP() << "a portable Quovara.ini stands in /usr/bin";
    input.executableFile = "/usr/bin/quovara";
    input.userFolder = path("config/Quovara");
    EXPECT_EQ(BuildSettingsPath(input).path(), path("config/Quovara/Quovara.ini"));
}

// --- The running program -----------------------------------------------------

// The running executable's real folder, with the links resolved.
std::string testExecutableFolder() {
    const std::string program = ThisProgram();
    return program.substr(0, program.rfind('/'));
}

bool isWritable(const std::string& folder) { return access(folder.c_str(), W_OK) == 0; }

// Built or run by its owner, the test program's folder is writable: the file
// lies beside it.
TEST(DefaultSettingsPath, LiesBesideTheRunningExecutable) {
    if (!isWritable(testExecutableFolder())) GTEST_SKIP() << "build folder is read-only";
    const SettingsFolders running = RunningProgramFolders();
    for (const std::string& prefix : running.systemPrefixes) {
        if (testExecutableFolder().starts_with(prefix + "/"))
            GTEST_SKIP() << "the build folder lies below the system prefix " << prefix;
    }
    EXPECT_EQ(BuildSettingsPath().path(), testExecutableFolder() + "/Quovara.ini");
}

class DefaultUserFolderTest : public ScratchFolderTest {};

// For a user who may not write the executable's folder, the file goes to the
// XDG configuration folder, else to ~/.config.
TEST_F(DefaultUserFolderTest, UsesTheXdgConfigurationFolderOrHome) {
    const std::string configHome = makeFolder("xdg");
    const std::string home = makeFolder("home");
    const std::string result = RunInChild(RunAs::Unprivileged, [&] {
        if (isWritable(testExecutableFolder())) return std::string("folder writable");
        setenv("XDG_CONFIG_HOME", configHome.c_str(), 1);
        setenv("HOME", home.c_str(), 1);
        std::string places = BuildSettingsPath().path();
        unsetenv("XDG_CONFIG_HOME");
        return places + "|" + BuildSettingsPath().path();
    });
    if (result == "folder writable") GTEST_SKIP() << "the test program's folder is writable by all";
    EXPECT_EQ(result, configHome + "/Quovara/Quovara.ini|" + home + "/.config/Quovara/Quovara.ini");
}

#if defined(QUOVARA_SETTINGS_FOLDER_DESCRIPTORS)
// A relative XDG_CONFIG_HOME is no configuration folder (it would depend on
// the current directory): ~/.config takes its place.
TEST_F(DefaultUserFolderTest, RelativeXdgConfigurationFolderIsIgnored) {
    const std::string home = makeFolder("home");
    const std::string result = RunInChild(RunAs::Unprivileged, [&] {
        if (isWritable(testExecutableFolder())) return std::string("folder writable");
        setenv("XDG_CONFIG_HOME", "relative", 1);
        setenv("HOME", home.c_str(), 1);
        return BuildSettingsPath().path();
    });
    if (result == "folder writable") GTEST_SKIP() << "the test program's folder is writable by all";
    EXPECT_EQ(result, home + "/.config/Quovara/Quovara.ini");
}
#endif

// --- Folder names that are no valid text --------------------------------------

#if defined(QUOVARA_SETTINGS_FOLDER_DESCRIPTORS)

class RunningProgramPlaceTest : public ScratchFolderTest {
protected:
    void TearDown() override {
        RemoveNativeTree(latin1Folder());
        ScratchFolderTest::TearDown();
    }
    // "Vidéo" in Latin-1: no valid UTF-8, so it has no faithful text form
    // under a UTF-8 locale.
    std::string latin1Folder() const { return nativeFolder() + "/Vid\xe9o"; }

    // A copy of the test program in `folder`, run from another folder.
    ProgramRun runCopyIn(const std::string& folder) {
        const std::string program = folder + "/quovara_settings_tests";
        CopyThisProgramTo(program);
        makeFolder("elsewhere");
        makeFolder("config");
        return RunProgram({program, kSaveBesideMe}, nativePath("elsewhere"),
                          {"XDG_CONFIG_HOME=" + nativePath("config")});
    }
};

// The file beside the executable in such a folder is read and written all
// the same, and nothing lands in the current directory or the per-user folder.
TEST_F(RunningProgramPlaceTest, FolderNameThatIsNoValidText) {
    const std::string folder = latin1Folder();
    MakeNativeFolder(folder);
    WriteNativeBytes(folder + "/Quovara.ini", "xPos=300\r\nyPos=20\r\n");

    const ProgramRun run = runCopyIn(folder);
    EXPECT_EQ(run.output, "left=300\nok\n");
    EXPECT_EQ(ReadNativeBytes(folder + "/Quovara.ini"),
              "[Quovara]\r\nxPos=300\r\nyPos=20\r\nByteType=2\r\nAlwaysOnTop=0\r\nAdd=0\r\n"
              "Round=1\r\n");
    EXPECT_EQ(namesIn(path("elsewhere")), Names{});
    EXPECT_EQ(namesIn(path("config")), Names{});
}

// The first run in such a folder creates the file there.
TEST_F(RunningProgramPlaceTest, FirstSaveInAFolderNameThatIsNoValidText) {
    const std::string folder = latin1Folder();
    MakeNativeFolder(folder);

    const ProgramRun run = runCopyIn(folder);
    EXPECT_EQ(run.output, "left=192\nok\n");
    EXPECT_EQ(ReadNativeBytes(folder + "/Quovara.ini"), kDefaultFile);
    EXPECT_EQ(namesIn(path("elsewhere")), Names{});
}

// The messages name such a path by its own bytes.
TEST_F(RunningProgramPlaceTest, MessagesNameThePathByItsBytes) {
    const std::string folder = latin1Folder();
    MakeNativeFolder(folder);
    WriteNativeBytes(folder + "/quovara", "");
    WriteNativeBytes(folder + "/Quovara.ini", "old");
    ASSERT_EQ(chmod((folder + "/Quovara.ini").c_str(), 0), 0);
    SettingsFolders input;
    input.executableFile = folder + "/quovara";
    const std::string outcomes = RunInChild(RunAs::Unprivileged, [&] {
        const SettingsLocation location = BuildSettingsPath(input);
        FakeWindow window;
        SettingsList list;
        return Outcome([&] { LoadSettings(window, list, location); }) + "|" +
               Outcome([&] { SaveSettings(window, list, location); });
    });
    EXPECT_EQ(outcomes, "EFOpenError: Cannot open file " + folder + "/Quovara.ini|" +
                            "EFCreateError: Cannot create file " + folder + "/Quovara.ini");
}

#endif

}  // namespace
}  // namespace quovara::test
