// SaveSettings and LoadSettings on a fake window: the exact bytes written,
// every reading rule, and round trips.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

#include "fake_window.h"
#include "settings.h"
#include "test_support.h"

#if !defined(_WIN32)
#include <sys/stat.h>
#endif

namespace quovara::test {
namespace {

using namespace std::string_literals;

// Drives SaveSettings and LoadSettings through one scratch-folder path, comparing raw file bytes
// on the way out and a window's describe() text on the way in. Direct tests go through save(),
// loadFile() and savedBytes(), which meet at settingsPath(). The table rows instead pair a file's
// bytes with the changes expected on a fresh window, and one parameterised test runs them.
// describe() also reflects the handlers that ran, so an expected window must have its options
// switched in the order in which LoadSettings reads them.
std::string withLineEnds(const std::string& text, const std::string& lineEnd) {
    std::string result;
    for (std::size_t start = 0; start < text.size();) {
        // The text must end in CR LF, its last line included, because each step expects to find an
        // end. With "a\r\nb\r\n" and "\n", the ends are found at 1 and 4, start goes 0, 3, 6, and
        // the result is "a\nb\n".
        const std::size_t end = text.find("\r\n", start);
        result += text.substr(start, end - start) + lineEnd;
        start = end + 2;
    }
    return result;
}

class SettingsProceduresTest : public ScratchFolderTest {
protected:
    std::string settingsPath() const { return path("Quovara.ini"); }

    // A new list on each call means that the bytes written come from the window and not from lines
    // of an earlier load.
    void save(const FakeWindow& window) {
        SettingsList list;
        SaveSettings(window, list, settingsPath());
    }
    // Overwrites the settings file before reading it. In loadFile(savedBytes()) the argument is
    // evaluated first, so the saved bytes are already in memory when the file is replaced. The
    // list is dropped, so tests that look at its lines call LoadSettings themselves.
    FakeWindow loadFile(const std::string& bytes) {
        WriteBytes(settingsPath(), bytes);
        FakeWindow window;
        SettingsList list;
        LoadSettings(window, list, settingsPath());
        return window;
    }
    // A missing file becomes a text that matches no expected content, so the comparison fails with
    // a readable message instead of an exception.
    std::string savedBytes() { return ReadBytes(settingsPath()).value_or("<no file>"); }
};

// Fourteen lines are the header, two edges, seven texts, the unit and three options. None of the
// default texts is empty, otherwise its line would be left out.
TEST_F(SettingsProceduresTest, DefaultWindowWritesTheFourteenLineFile) {
    save(FakeWindow());
    EXPECT_EQ(savedBytes(), kDefaultFile);
}

// Comparing describe() before saving shows that reading the defaults changes nothing and runs no
// handler. The second save then shows that nothing was lost on the way.
TEST_F(SettingsProceduresTest, TheDefaultFileRestoresTheDefaultsAndSavesTheSameBytes) {
    const FakeWindow loaded = loadFile(kDefaultFile);
    EXPECT_EQ(loaded.describe(), FakeWindow().describe());
    save(loaded);
    EXPECT_EQ(savedBytes(), kDefaultFile);
}

// Three of the seven texts are emptied, so eleven of the fourteen lines remain. An empty text
// gives no line at all, not a key with nothing after '='.
TEST_F(SettingsProceduresTest, WritesEveryStateInKeyOrderAndLeavesEmptyTextsOut) {
    FakeWindow window;
    window.setLeft(-8);
    // The largest 32-bit signed value must still be written in full; the row PositionOutOfRange
    // reads the number one above it.
    window.setTop(2147483647);
    window.setText(Field::EditHour, "");
    // Blanks on both sides must reach the file untrimmed.
    window.setText(Field::EditSek, " 2 ");
    window.setText(Field::EditVideo, "");
    window.setText(Field::EditAdd, "");
    window.selectUnit(Kilobyte);
    window.setOption(Option::ChkTop, true);
    window.setOption(Option::ChkAdd, true);
    window.setOption(Option::ChkRound, false);
    save(window);
    EXPECT_EQ(savedBytes(),
              "[Quovara]\r\nxPos=-8\r\nyPos=2147483647\r\nMinutes=30\r\nSeconds= 2 \r\n"
              "Megabyte=650\r\nSound=128\r\nByteType=1\r\nAlwaysOnTop=1\r\nAdd=1\r\nRound=0\r\n");
}

TEST_F(SettingsProceduresTest, BytesUnitIsWrittenAsTwo) {
    FakeWindow window;
    window.selectUnit(Byte);
    save(window);
    // The line ends on both sides make this match a whole line, so a value such as 20 would not
    // pass.
    EXPECT_NE(savedBytes().find("\r\nByteType=2\r\n"), std::string::npos);
}

TEST_F(SettingsProceduresTest, SaveReplacesWhateverTheListHeld) {
    WriteBytes(settingsPath(), "[Other]\r\nHours=9\r\nhours=8\r\n\r\nColour=red\r\nno equals\r\n");
    FakeWindow window;
    SettingsList list;
    // The same list serves both calls, so the foreign lines and the second hours line would reach
    // the file if saving did not clear it first. The file has no xPos, so the edges stay 192 and
    // 107. Hours takes its first value, 9; the other texts have no key, become empty and are left
    // out. The missing ByteType selects bytes, written as 2, and the options stay as created.
    LoadSettings(window, list, settingsPath());
    SaveSettings(window, list, settingsPath());
    EXPECT_EQ(savedBytes(),
              "[Quovara]\r\nxPos=192\r\nyPos=107\r\nHours=9\r\nByteType=2\r\n"
              "AlwaysOnTop=0\r\nAdd=0\r\nRound=1\r\n");
    // After a save the list holds the lines just written, not those loaded before.
    EXPECT_EQ(list.lines().front(), "[Quovara]");
}

// Each row gives a file and how a fresh window differs after loading it.
struct LoadCase {
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits or underscores.
    const char* name;
    // Raw bytes with their own length, so a row can hold a NUL or any kind of line end.
    std::string file;
    // Runs on a default window to build the expected one. Option calls belong in reading order
    // here, since the handlers leave their trace in describe().
    std::function<void(FakeWindow&)> expectedChanges;
};

// Gives the state after loading a file without any text key: a missing key empties its text rather
// than leaving the default.
void emptyAllTexts(FakeWindow& window) {
    for (const Field field : kAllFields) window.setText(field, "");
}

// The file with the line of `key` replaced (or removed when `line` is empty).
std::string replaceLine(std::string file, const std::string& key, const std::string& line) {
    // The key must be present and not on the first line, since the search includes the line end
    // before it. That line end and the '=' also keep "Add" from matching AddValue. In
    // "[Quovara]\r\nxPos=192\r\n" the match is at 9, so start is 11 and end is 21, just past the
    // line's own CR LF.
    const std::size_t start = file.find("\r\n" + key + "=") + 2;
    const std::size_t end = file.find("\r\n", start) + 2;
    // Removing a line takes its CR LF too, so no blank line stays behind.
    return file.replace(start, end - start, line.empty() ? "" : line + "\r\n");
}

// The key names the line to look for, while the line is given whole. It may therefore carry
// another name, as "xPos =300" does.
std::string defaultFileWith(const std::string& key, const std::string& line) {
    return replaceLine(kDefaultFile, key, line);
}

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of
// LoadCase. Without it a failure would print the raw bytes of the struct.
void PrintTo(const LoadCase& c, std::ostream* out) { *out << c.name; }

// The base fixture is not parameterised, so the parameter interface is mixed in beside it; this
// gives the test both loadFile() and GetParam().
class LoadTest : public SettingsProceduresTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(LoadTest, AppliesTheFileToAFreshWindow) {
    FakeWindow expected;
    GetParam().expectedChanges(expected);
    // Comparing the whole description means that a change the row does not list fails as well as a
    // listed one that did not happen.
    EXPECT_EQ(loadFile(GetParam().file).describe(), expected.describe());
}

const auto kNoChange = [](FakeWindow&) {};

// The rows rest on a few rules. An edge that is missing, malformed or beyond 32 bits centres the
// window, while $10 is read as hexadecimal 16. Option values other than 0 and 1 leave the option
// alone, so Round=false keeps it on. Where a row expects just setLeft or setTop, it also checks
// that no centring was asked for.
INSTANTIATE_TEST_SUITE_P(
    OddFiles, LoadTest,
    ::testing::Values(
        // No key at all: texts empty, bytes selected, options as created, centred.
        LoadCase{"EmptyFile", "",
                 [](FakeWindow& w) {
                     emptyAllTexts(w);
                     w.selectUnit(Byte);
                     // An empty file still counts as a file: its missing xPos centres the window,
                     // whereas with no file at all nothing changes.
                     w.centreAtFirstShow();
                 }},
        LoadCase{"LfOnly", withLineEnds(kDefaultFile, "\n"), kNoChange},
        LoadCase{"CrOnly", withLineEnds(kDefaultFile, "\r"), kNoChange},
        // Everything after a NUL is ignored, the rest of its line included.
        LoadCase{"NulByte",
                 "[Quovara]\r\nxPos=300\r\nyPos=2\0"s
                 "00\r\nHours=5\r\n",
                 [](FakeWindow& w) {
                     w.setLeft(300);
                     // The NUL cuts the value to 2, not 200, and still leaves a valid edge, so no
                     // centring follows. The literal is split after \0 because the two zeros would
                     // otherwise join the octal escape, and the s suffix keeps the bytes behind
                     // the NUL.
                     w.setTop(2);
                     emptyAllTexts(w);
                     w.selectUnit(Byte);
                 }},
        LoadCase{"DuplicateKeyFirstWins", "Hours=4\r\n" + kDefaultFile,
                 [](FakeWindow& w) { w.setText(Field::EditHour, "4"); }},
        LoadCase{"UpperCaseNames",
                 "XPOS=300\r\nYPOS=200\r\nHOURS=2\r\nMINUTES=\r\nSECONDS=1\r\nMEGABYTE=700\r\n"
                 "SOUND=96\r\nVIDEO=800\r\nBYTETYPE=1\r\nALWAYSONTOP=1\r\nADD=1\r\n"
                 "ADDVALUE=5\r\nROUND=0\r\n",
                 [](FakeWindow& w) {
                     w.setLeft(300);
                     w.setTop(200);
                     w.setText(Field::EditHour, "2");
                     // A key with nothing after '=' gives an empty text, the same result as a
                     // missing key.
                     w.setText(Field::EditMin, "");
                     w.setText(Field::EditSek, "1");
                     w.setText(Field::EditMb, "700");
                     w.setText(Field::EditLyd, "96");
                     w.setText(Field::EditVideo, "800");
                     w.selectUnit(Kilobyte);
                     // The options follow the reading order Add, Round, AlwaysOnTop, although the
                     // file names ALWAYSONTOP first.
                     w.setOption(Option::ChkAdd, true);
                     w.setText(Field::EditAdd, "5");
                     w.setOption(Option::ChkRound, false);
                     w.setOption(Option::ChkTop, true);
                 }},
        // A blank before '=' makes another name: xPos is absent.
        LoadCase{"BlankBeforeEquals", defaultFileWith("xPos", "xPos =300"),
                 [](FakeWindow& w) { w.centreAtFirstShow(); }},
        // A blank after '=' is the value's; integer reading skips leading blanks.
        LoadCase{"BlankAfterEquals", defaultFileWith("xPos", "xPos= 300"),
                 [](FakeWindow& w) { w.setLeft(300); }},
        LoadCase{"BlankInText", defaultFileWith("Hours", "Hours= 2"),
                 [](FakeWindow& w) { w.setText(Field::EditHour, " 2"); }},
        LoadCase{"EqualsInText", defaultFileWith("Hours", "Hours=1=2"),
                 [](FakeWindow& w) { w.setText(Field::EditHour, "1=2"); }},
        // A bad xPos leaves yPos unread: the top edge keeps 107, not 50.
        LoadCase{"BadXPos", replaceLine(defaultFileWith("yPos", "yPos=50"), "xPos", "xPos=abc"),
                 [](FakeWindow& w) { w.centreAtFirstShow(); }},
        // A good xPos is kept even though the missing yPos centres the window.
        LoadCase{"MissingYPos", replaceLine(defaultFileWith("yPos", ""), "xPos", "xPos=300"),
                 [](FakeWindow& w) {
                     w.setLeft(300);
                     w.centreAtFirstShow();
                 }},
        LoadCase{"TrailingBlankInPosition", defaultFileWith("yPos", "yPos=50 "),
                 [](FakeWindow& w) { w.centreAtFirstShow(); }},
        LoadCase{"HexPosition", defaultFileWith("yPos", "yPos=$10"),
                 [](FakeWindow& w) { w.setTop(16); }},
        // Negative edges are stored as they are; centring them is the window's start-up rule.
        LoadCase{"NegativePosition", defaultFileWith("xPos", "xPos=-8"),
                 [](FakeWindow& w) { w.setLeft(-8); }},
        LoadCase{"PositionOutOfRange", defaultFileWith("xPos", "xPos=2147483648"),
                 [](FakeWindow& w) { w.centreAtFirstShow(); }},
        LoadCase{"MissingText", defaultFileWith("Megabyte", ""),
                 [](FakeWindow& w) { w.setText(Field::EditMb, ""); }},
        LoadCase{"MissingAddValue", defaultFileWith("AddValue", ""),
                 [](FakeWindow& w) { w.setText(Field::EditAdd, ""); }},
        // Loading a unit selects it only; the disk-space text is not converted.
        LoadCase{"UnitKilobyte", defaultFileWith("ByteType", "ByteType=1"),
                 [](FakeWindow& w) { w.selectUnit(Kilobyte); }},
        LoadCase{"UnitTwo", defaultFileWith("ByteType", "ByteType=2"),
                 [](FakeWindow& w) { w.selectUnit(Byte); }},
        // Only exactly "0" and "1" name megabytes and kilobytes.
        LoadCase{"UnitSeven", defaultFileWith("ByteType", "ByteType=7"),
                 [](FakeWindow& w) { w.selectUnit(Byte); }},
        LoadCase{"UnitWord", defaultFileWith("ByteType", "ByteType=kb"),
                 [](FakeWindow& w) { w.selectUnit(Byte); }},
        LoadCase{"UnitLeadingBlank", defaultFileWith("ByteType", "ByteType= 0"),
                 [](FakeWindow& w) { w.selectUnit(Byte); }},
        LoadCase{"UnitDoubleZero", defaultFileWith("ByteType", "ByteType=00"),
                 [](FakeWindow& w) { w.selectUnit(Byte); }},
        LoadCase{"UnitTrailingBlank", defaultFileWith("ByteType", "ByteType=0 "),
                 [](FakeWindow& w) { w.selectUnit(Byte); }},
        LoadCase{"UnitMissing", defaultFileWith("ByteType", ""),
                 [](FakeWindow& w) { w.selectUnit(Byte); }},
        LoadCase{"AddYes", defaultFileWith("Add", "Add=yes"), kNoChange},
        LoadCase{"AddOn", defaultFileWith("Add", "Add=1"),
                 [](FakeWindow& w) { w.setOption(Option::ChkAdd, true); }},
        LoadCase{"RoundFalse", defaultFileWith("Round", "Round=false"), kNoChange},
        LoadCase{"RoundMissing", defaultFileWith("Round", ""), kNoChange},
        LoadCase{"RoundOff", defaultFileWith("Round", "Round=0"),
                 [](FakeWindow& w) { w.setOption(Option::ChkRound, false); }},
        LoadCase{"TopTrue", defaultFileWith("AlwaysOnTop", "AlwaysOnTop=true"), kNoChange},
        LoadCase{"TopOn", defaultFileWith("AlwaysOnTop", "AlwaysOnTop=1"),
                 [](FakeWindow& w) { w.setOption(Option::ChkTop, true); }},
        // Add is switched before AlwaysOnTop whatever the lines' order.
        LoadCase{"HandlersInReadingOrder", "AlwaysOnTop=1\r\nAdd=1\r\n" + kDefaultFile,
                 [](FakeWindow& w) {
                     // The two lines placed in front win over the default file's own Add=0 and
                     // AlwaysOnTop=0, as the first of two equal keys counts. Swapping these calls
                     // would give another handler log.
                     w.setOption(Option::ChkAdd, true);
                     w.setOption(Option::ChkTop, true);
                 }},
        // Lines without '=' and other keys are ignored on reading.
        LoadCase{"ForeignLines", "[Other]\r\njunk\r\n\r\nColour=red\r\n" + kDefaultFile,
                 kNoChange}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsProceduresTest, NoFileChangesNothing) {
    FakeWindow window;
    SettingsList list;
    // This line shows whether the list was touched: without a file it must be neither cleared nor
    // replaced.
    list.append("kept");
    LoadSettings(window, list, settingsPath());
    EXPECT_EQ(window.describe(), FakeWindow().describe());
    EXPECT_EQ(list.lines(), std::vector<std::string>{"kept"});
}

// A folder is not a settings file.
TEST_F(SettingsProceduresTest, AFolderAtThePathIsNoFile) {
    makeFolder("Quovara.ini");
    FakeWindow window;
    SettingsList list;
    LoadSettings(window, list, settingsPath());
    EXPECT_EQ(window.describe(), FakeWindow().describe());
}

TEST_F(SettingsProceduresTest, LoadReplacesTheListContent) {
    WriteBytes(settingsPath(), "a=1\r\n");
    FakeWindow window;
    SettingsList list;
    // Must be gone after the load. The unknown key a is still held in the list, without its line
    // end, though no setting uses it.
    list.append("old");
    LoadSettings(window, list, settingsPath());
    EXPECT_EQ(list.lines(), std::vector<std::string>{"a=1"});
}

// An option already in the requested state runs no handler.
TEST_F(SettingsProceduresTest, OptionsAlreadyOnRunNoHandler) {
    WriteBytes(settingsPath(), defaultFileWith("Add", "Add=1"));
    FakeWindow window;
    window.setOption(Option::ChkAdd, true);
    // Taken after the option was switched on, so that switch's own trace is included and only
    // something added by the load can make a difference.
    const std::string before = window.describe();
    SettingsList list;
    LoadSettings(window, list, settingsPath());
    EXPECT_EQ(window.describe(), before);
}

// The emptied text has no line in the file, so loading must set it to empty; leaving it alone
// would bring back the default 128.
TEST_F(SettingsProceduresTest, EmptiedTextComesBackEmptyNotDefault) {
    FakeWindow window;
    window.setText(Field::EditLyd, "");
    save(window);
    EXPECT_EQ(loadFile(savedBytes()).text(Field::EditLyd), "");
}

TEST_F(SettingsProceduresTest, TextWithEqualsSurvivesSaveAndLoad) {
    // The value runs from the first '=' to the end of the line. Going through load, save and load
    // again checks that writing does not cut or escape the second '='.
    const FakeWindow loaded = loadFile(defaultFileWith("Hours", "Hours=1=2"));
    save(loaded);
    EXPECT_EQ(loadFile(savedBytes()).text(Field::EditHour), "1=2");
}

// Texts are stored as their UTF-8 bytes, so any text comes back unchanged.
TEST_F(SettingsProceduresTest, NonAsciiTextsSurviveAsUtf8) {
    // Mixes characters of two, three and four UTF-8 bytes. The literal is broken before "e"
    // because a hex escape takes in every hex digit that follows it.
    const std::string text =
        "Gr\xC3\xB6\xC3\x9F"
        "e \xC2\xBD \xE2\x80\x93 \xE6\x98\xA0\xE7\x94\xBB \xF0\x9F\x8E\xAC";
    FakeWindow window;
    window.setText(Field::EditHour, text);
    window.setText(Field::EditAdd, text);
    save(window);
    // The round trip alone would also pass if both directions shared some other encoding, so the
    // bytes in the file are checked too.
    EXPECT_NE(savedBytes().find("\r\nHours=" + text + "\r\n"), std::string::npos);
    const FakeWindow loaded = loadFile(savedBytes());
    EXPECT_EQ(loaded.text(Field::EditHour), text);
    EXPECT_EQ(loaded.text(Field::EditAdd), text);
}

TEST_F(SettingsProceduresTest, WholeStateSurvivesSaveAndLoad) {
    FakeWindow window;
    // Zero is a valid edge and must come back as 0, not be taken for a missing value.
    window.setLeft(0);
    window.setTop(5000);
    window.setText(Field::EditMb, "700000");
    window.setText(Field::EditVideo, "");
    window.setText(Field::EditAdd, "12.5");
    window.selectUnit(Kilobyte);
    // In reading order, so that the handler logs match.
    window.setOption(Option::ChkAdd, true);
    window.setOption(Option::ChkRound, false);
    window.setOption(Option::ChkTop, true);
    save(window);
    // The handler log of the original comes from the calls above, that of the loaded window from
    // LoadSettings, so this also checks the order in which options are read.
    EXPECT_EQ(loadFile(savedBytes()).describe(), window.describe());
}

// The per-user configuration folder does not exist before the first save.
TEST_F(SettingsProceduresTest, SaveCreatesMissingFolders) {
    const std::string nested = path("config/Quovara/Quovara.ini");
    SettingsList list;
    SaveSettings(FakeWindow(), list, nested);
    // ReadBytes returns an optional, so a file that was not written compares unequal instead of
    // throwing.
    EXPECT_EQ(ReadBytes(nested), kDefaultFile);
}

#if !defined(_WIN32)
// Replacing the file keeps its permissions and writes through a symbolic link.
TEST_F(SettingsProceduresTest, SaveKeepsPermissionsAndSymbolicLinks) {
    const std::string target = path("elsewhere.ini");
    WriteBytes(target, "old\r\n");
    SetMode(target, 0640);
    MakeSymbolicLink(target, settingsPath());
    save(FakeWindow());
    // A save that put its new file in place of the link would fail here and leave the old bytes in
    // the target.
    EXPECT_TRUE(IsSymbolicLink(settingsPath()));
    EXPECT_EQ(ReadBytes(target), kDefaultFile);
    struct stat info {};
    ASSERT_EQ(stat(target.c_str(), &info), 0);
    // The mask drops the file-type bits of st_mode and keeps the permission, set-id and sticky
    // bits.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
}
#endif

// A folder removed while the program runs is made again at the next save,
// though the location opened it before.
TEST_F(SettingsProceduresTest, SaveRemakesAFolderRemovedMeanwhile) {
    // One location object serves both saves, so whatever it holds from its creation must still
    // work once the folder is gone.
    const SettingsLocation location(path("config/Quovara/Quovara.ini"));
    SettingsList list;
    SaveSettings(FakeWindow(), list, location);
    // A count above zero proves that the first save had made the folder; otherwise the second save
    // would test nothing new.
    ASSERT_GT(std::filesystem::remove_all(FileSystemPath(path("config"))), 0u);
    SaveSettings(FakeWindow(), list, location);
    EXPECT_EQ(ReadBytes(path("config/Quovara/Quovara.ini")), kDefaultFile);
}

#if !defined(_WIN32)
// Links relative to their own folders, one after the other, lead to the
// file that is replaced; the links stay links.
TEST_F(SettingsProceduresTest, SaveWritesThroughAChainOfRelativeLinks) {
    makeFolder("real");
    makeFolder("links");
    WriteBytes(path("real/settings.ini"), "old\r\n");
    // This target is relative to links, the folder that holds the link. Resolved from the scratch
    // folder instead, it would lead outside it and miss the file.
    MakeSymbolicLink("../real/settings.ini", path("links/next.ini"));
    MakeSymbolicLink("links/next.ini", settingsPath());
    save(FakeWindow());
    EXPECT_EQ(ReadBytes(path("real/settings.ini")), kDefaultFile);
    EXPECT_TRUE(IsSymbolicLink(settingsPath()));
    EXPECT_TRUE(IsSymbolicLink(path("links/next.ini")));
}
#endif

#if defined(QUOVARA_SETTINGS_FOLDER_DESCRIPTORS)
// Root saving a file that another user owns leaves it that user's, who can
// then still save it. (Qt's save-file class gives the file to root.)
TEST_F(SettingsProceduresTest, SaveByRootKeepsTheFilesOwner) {
    // Without root rights the ownership cannot be set up, so the test is skipped rather than
    // failed.
    if (!RunningAsRoot()) GTEST_SKIP() << "only root may give a file away";
    WriteBytes(settingsPath(), "old\r\n");
    GiveToUnprivilegedUser(settingsPath());
    save(FakeWindow());
    struct stat info {};
    ASSERT_EQ(stat(settingsPath().c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, kUnprivilegedId);
    EXPECT_EQ(info.st_gid, kUnprivilegedId);
    // Proves that the save took place; an untouched old file would keep its owner as well.
    EXPECT_EQ(ReadBytes(settingsPath()), kDefaultFile);
}
#endif

TEST_F(SettingsProceduresTest, SaveLeavesNoTemporaryFilesBehind) {
    save(FakeWindow());
    // The first save creates the file and the second replaces an existing one, and neither may
    // leave anything else in the folder.
    save(FakeWindow());
    EXPECT_EQ(NamesIn(path("")), Names{"Quovara.ini"});
}

}  // namespace
}  // namespace quovara::test
