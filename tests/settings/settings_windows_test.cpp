// What differs on Windows: the place of the file for a program under Program
// Files or in a folder that takes no new file, a file that another program
// holds open, names in any language, and the new file taking the old one's
// place in one step.
#include <gtest/gtest.h>
#include <windows.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "fake_window.h"
#include "settings.h"
#include "settings_file.h"
#include "test_support.h"

namespace quovara::test {
namespace {

const std::string kOldFile = "[Quovara]\r\nxPos=10\r\nyPos=20\r\nHours=9\r\n";

std::wstring wide(const std::string& path) { return FileSystemPath(path).wstring(); }

std::string saveDefaultWindow(const SettingsLocation& location) {
    return Outcome([&] {
        SettingsList list;
        SaveSettings(FakeWindow(), list, location);
    });
}

// An open handle to a file, closed at the end of its scope.
class OpenFile {
public:
    OpenFile(const std::string& path, DWORD access, DWORD sharing)
        : handle_(CreateFileW(wide(path).c_str(), access, sharing, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr)) {}
    ~OpenFile() {
        if (isOpen()) CloseHandle(handle_);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    bool isOpen() const { return handle_ != INVALID_HANDLE_VALUE; }
    // The file's bytes from the start, through this handle.
    std::string bytes() const {
        SetFilePointer(handle_, 0, nullptr, FILE_BEGIN);
        std::string bytes(4096, '\0');
        DWORD read = 0;
        if (!ReadFile(handle_, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr))
            return "<unreadable>";
        bytes.resize(read);
        return bytes;
    }

private:
    HANDLE handle_;
};

// --- Where the file lies ------------------------------------------------------

enum class Folder {
    Plain,         // a folder of the user's
    ProgramFiles,  // below a Program Files folder: an installed program
    Unwritable,    // a folder that takes no new file
};
enum class Place { Beside, PerUser };

struct PlaceCase {
    const char* name;
    Folder folder;
    bool fileBesideExecutable;
    Place expected;
};

void PrintTo(const PlaceCase& c, std::ostream* out) { *out << c.name; }

// The folder that the place rule is to find unwritable.
std::string unwritableFolder;

class WindowsPlaceTest : public ScratchFolderTest, public ::testing::WithParamInterface<PlaceCase> {
protected:
    void TearDown() override {
        detail::ReplaceFolderProbe(nullptr);
        ScratchFolderTest::TearDown();
    }
};

TEST_P(WindowsPlaceTest, ChoosesExecutableFolderOrAppData) {
    const PlaceCase& c = GetParam();
    const std::string folder = c.folder == Folder::ProgramFiles
                                   ? makeFolder("Program Files/Quovara")
                                   : makeFolder("Tools/Quovara");
    WriteBytes(folder + "\\quovara.exe", "");
    if (c.fileBesideExecutable) WriteBytes(folder + "\\Quovara.ini", "");
    std::string real = detail::RealPath(folder);
    ASSERT_FALSE(real.empty()) << folder;
    if (c.folder == Folder::Unwritable) {
        unwritableFolder = real;
        detail::ReplaceFolderProbe([](const std::string& probed) {
            return FileSystemPath(probed).lexically_normal() !=
                   FileSystemPath(unwritableFolder).lexically_normal();
        });
    }

    SettingsFolders input;
    input.executableFile = folder + "\\quovara.exe";
    input.userFolder = path("AppData/Roaming/Quovara");
    // As the system names it, as the executable's real folder is named.
    input.systemPrefixes = {detail::RealPath(makeFolder("Program Files"))};
    const std::string expected = c.expected == Place::PerUser
                                     ? path("AppData/Roaming/Quovara/Quovara.ini")
                                     : real + "\\Quovara.ini";
    EXPECT_EQ(BuildSettingsPath(input).path(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Folders, WindowsPlaceTest,
    ::testing::Values(
        PlaceCase{"Writable", Folder::Plain, false, Place::Beside},
        // Under Program Files, never beside it, even for an administrator
        // who may write there ...
        PlaceCase{"UnderProgramFiles", Folder::ProgramFiles, false, Place::PerUser},
        // ... unless a Quovara.ini stands there: a portable copy.
        PlaceCase{"UnderProgramFilesHoldingTheFile", Folder::ProgramFiles, true, Place::Beside},
        PlaceCase{"Unwritable", Folder::Unwritable, false, Place::PerUser},
        PlaceCase{"UnwritableHoldingTheFile", Folder::Unwritable, true, Place::Beside}),
    [](const auto& info) { return std::string(info.param.name); });

class WindowsFolderProbeTest : public ScratchFolderTest {};

// The system's own test of a folder: a real folder takes a file, and the
// probe leaves nothing behind; a missing folder or a file takes none.
TEST_F(WindowsFolderProbeTest, AFolderTakesAFileAndKeepsNone) {
    const std::string folder = makeFolder("folder");
    WriteBytes(path("file"), "");
    EXPECT_TRUE(detail::FolderIsWritable(SettingsLocation(folder, "Quovara.ini")));
    EXPECT_FALSE(detail::FolderIsWritable(SettingsLocation(path("missing"), "Quovara.ini")));
    EXPECT_FALSE(detail::FolderIsWritable(SettingsLocation(path("file"), "Quovara.ini")));
    EXPECT_EQ(NamesIn(folder), Names{});
}

// --- Saving ----------------------------------------------------------------------

class WindowsSaveTest : public ScratchFolderTest {
protected:
    std::string settingsPath() const { return path("Quovara.ini"); }
};

// Another program holds the file open and shares neither writing nor
// deleting: the save fails as for a read-only file, and the file stays whole.
TEST_F(WindowsSaveTest, AFileHeldOpenByAnotherProgramStaysWhole) {
    WriteBytes(settingsPath(), kOldFile);
    {
        const OpenFile holder(settingsPath(), GENERIC_READ, FILE_SHARE_READ);
        ASSERT_TRUE(holder.isOpen());
        EXPECT_EQ(saveDefaultWindow(settingsPath()),
                  "EFCreateError: Cannot create file " + settingsPath());
        EXPECT_EQ(holder.bytes(), kOldFile);
    }
    EXPECT_EQ(ReadBytes(settingsPath()), kOldFile);
    EXPECT_EQ(NamesIn(path("")), Names{"Quovara.ini"});
    // Once it is closed, the next save goes through.
    EXPECT_EQ(saveDefaultWindow(settingsPath()), "ok");
    EXPECT_EQ(ReadBytes(settingsPath()), kDefaultFile);
}

TEST_F(WindowsSaveTest, AReadOnlyFileRefusesTheSave) {
    WriteBytes(settingsPath(), kOldFile);
    ASSERT_TRUE(SetFileAttributesW(wide(settingsPath()).c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(saveDefaultWindow(settingsPath()),
              "EFCreateError: Cannot create file " + settingsPath());
    EXPECT_EQ(ReadBytes(settingsPath()), kOldFile);
    EXPECT_EQ(NamesIn(path("")), Names{"Quovara.ini"});
}

// The new file takes the old one's place in one step: a reader that opened
// the old file before the save still reads the whole old file, and the name
// gives the whole new one. Once the reader lets go of the old file, nothing
// but the settings file is left in the folder.
TEST_F(WindowsSaveTest, TheNewFileReplacesTheOldOneAtOnce) {
    WriteBytes(settingsPath(), kOldFile);
    {
        const OpenFile reader(settingsPath(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE);
        ASSERT_TRUE(reader.isOpen());
        EXPECT_EQ(saveDefaultWindow(settingsPath()), "ok");
        EXPECT_EQ(reader.bytes(), kOldFile);
        EXPECT_EQ(ReadBytes(settingsPath()), kDefaultFile);
    }
    EXPECT_EQ(NamesIn(path("")), Names{"Quovara.ini"});
}

// --- Names in any language ----------------------------------------------------

// "Überprüfung-日本" in UTF-8: no name of the ANSI code page can hold it.
const std::string kForeignFolder =
    "\xC3\x9C"
    "berpr\xC3\xBC"
    "fung-\xE6\x97\xA5\xE6\x9C\xAC";

TEST_F(WindowsSaveTest, AFolderNamedInAnyLanguage) {
    const std::string folder = makeFolder(kForeignFolder);
    WriteBytes(folder + "\\quovara.exe", "");
    WriteBytes(folder + "\\Quovara.ini", "xPos=300\r\nyPos=20\r\n");
    SettingsFolders input;
    input.executableFile = folder + "\\quovara.exe";
    const SettingsLocation location = BuildSettingsPath(input);
    EXPECT_NE(location.path().find(kForeignFolder + "\\Quovara.ini"), std::string::npos)
        << location.path();

    FakeWindow window;
    SettingsList list;
    LoadSettings(window, list, location);
    EXPECT_EQ(window.left(), 300);
    SaveSettings(window, list, location);
    EXPECT_EQ(ReadBytes(folder + "\\Quovara.ini"),
              "[Quovara]\r\nxPos=300\r\nyPos=20\r\nByteType=2\r\nAlwaysOnTop=0\r\nAdd=0\r\n"
              "Round=1\r\n");
    // The messages name the path in UTF-8 as well.
    ASSERT_TRUE(
        SetFileAttributesW(wide(folder + "\\Quovara.ini").c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(saveDefaultWindow(location),
              "EFCreateError: Cannot create file " + folder + "\\Quovara.ini");
}

// A path beyond MAX_PATH (260 characters) is reached all the same.
TEST_F(WindowsSaveTest, APathLongerThanMaxPath) {
    std::vector<std::string> folders;
    std::string nested;
    for (int level = 0; level < 6; ++level) {
        nested += std::string(60, static_cast<char>('a' + level)) + "/";
        folders.push_back(path(nested.substr(0, nested.size() - 1)));
    }
    const std::string file = path(nested + "Quovara.ini");
    ASSERT_GT(file.size(), 300u);
    EXPECT_EQ(saveDefaultWindow(file), "ok");
    FakeWindow window;
    SettingsList list;
    EXPECT_EQ(Outcome([&] { LoadSettings(window, list, file); }), "ok");
    EXPECT_EQ(list.lines().size(), 14u);
    // The test's own clean-up reaches no such path: the tree goes here.
    EXPECT_TRUE(DeleteFileW((L"\\\\?\\" + wide(file)).c_str()));
    for (auto folder = folders.rbegin(); folder != folders.rend(); ++folder)
        EXPECT_TRUE(RemoveDirectoryW((L"\\\\?\\" + wide(*folder)).c_str())) << *folder;
}

// The running program: its file and the per-user folder as the system names them.
TEST(WindowsRunningProgram, FindsItsOwnFileAndTheRoamingAppDataFolder) {
    const SettingsFolders running = RunningProgramFolders();
    EXPECT_TRUE(running.executableFile.ends_with(".exe")) << running.executableFile;
    EXPECT_TRUE(running.userFolder.ends_with("\\Quovara")) << running.userFolder;
    EXPECT_FALSE(running.systemPrefixes.empty());
}

}  // namespace
}  // namespace quovara::test
