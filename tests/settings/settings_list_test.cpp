// The settings list on its own: splitting bytes into lines, joining them,
// lookup and setting by name, and the file test.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "settings.h"
#include "test_support.h"

namespace quovara::test {
namespace {

using Lines = std::vector<std::string>;

SettingsList listOf(const Lines& lines) {
    SettingsList list;
    for (const auto& line : lines) list.append(line);
    return list;
}

struct SplitCase {
    const char* name;
    std::string bytes;
    Lines lines;
};

void PrintTo(const SplitCase& c, std::ostream* out) { *out << c.name; }

class SplitTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitTest, CutsBytesIntoLines) {
    SettingsList list = listOf({"stale line"});
    list.loadFromBytes(GetParam().bytes);
    EXPECT_EQ(list.lines(), GetParam().lines);
}

using namespace std::string_literals;

INSTANTIATE_TEST_SUITE_P(
    LineBreaks, SplitTest,
    ::testing::Values(
        // Nothing at all must clear the list, not keep what it held.
        SplitCase{"Empty", "", {}}, SplitCase{"CrLf", "a\r\nb\r\n", {"a", "b"}},
        SplitCase{"LfOnly", "a\nb\n", {"a", "b"}}, SplitCase{"CrOnly", "a\rb\r", {"a", "b"}},
        // A final break adds no empty line, and its absence loses no line.
        SplitCase{"NoFinalBreak", "a\r\nb", {"a", "b"}}, SplitCase{"LoneBreak", "\r\n", {""}},
        // LF CR is two breaks, not one: the second yields an empty line.
        SplitCase{"LfCr", "a\n\rb", {"a", "", "b"}},
        SplitCase{"CrCrLf", "a\r\r\nb", {"a", "", "b"}},
        SplitCase{"BlankLine", "a\r\n\r\nb", {"a", "", "b"}},
        // Nothing is trimmed: blanks and tabs stay part of the line.
        SplitCase{"BlanksKept", " a = b \t\r\n", {" a = b \t"}},
        // A NUL ends the text: the line holding it ends there and the rest is ignored.
        SplitCase{"NulInLine", "ab\0cd\r\nxPos=1\r\n"s, {"ab"}},
        SplitCase{"NulStartsLine", "a\r\n\0b\r\n"s, {"a"}}, SplitCase{"NulFirst", "\0a"s, {}},
        // Bytes above 127 are data like any other.
        SplitCase{"Utf8Bytes", "Hours=\xC3\xA4\xE2\x82\xAC\r\n", {"Hours=\xC3\xA4\xE2\x82\xAC"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SettingsListBytes, EveryLineEndsInCrLf) {
    EXPECT_EQ(listOf({"[Quovara]", "", "xPos=1"}).toBytes(), "[Quovara]\r\n\r\nxPos=1\r\n");
    EXPECT_EQ(listOf({}).toBytes(), "");
}

struct LookupCase {
    const char* name;
    Lines lines;
    const char* key;
    const char* value;
};

void PrintTo(const LookupCase& c, std::ostream* out) { *out << c.name; }

class LookupTest : public ::testing::TestWithParam<LookupCase> {};

TEST_P(LookupTest, FindsValueOfFirstLineWithThatName) {
    EXPECT_EQ(listOf(GetParam().lines).value(GetParam().key), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(
    Names, LookupTest,
    ::testing::Values(LookupCase{"Plain", {"[Quovara]", "xPos=192"}, "xPos", "192"},
                      LookupCase{"NameCaseIgnored", {"XPOS=300"}, "xPos", "300"},
                      // Later duplicates are never seen.
                      LookupCase{"FirstLineWins", {"Hours=1", "hours=2"}, "Hours", "1"},
                      // Blanks before '=' belong to the name, so this is another key.
                      LookupCase{"BlankInName", {"xPos =300"}, "xPos", ""},
                      LookupCase{"BlankInValue", {"Hours= 2"}, "Hours", " 2"},
                      // The value is everything after the first '='.
                      LookupCase{"EqualsInValue", {"Hours=1=2"}, "Hours", "1=2"},
                      LookupCase{"EmptyValue", {"Hours=", "Hours=5"}, "Hours", ""},
                      LookupCase{"NoEqualsNoName", {"Hours", "Hours5"}, "Hours", ""},
                      // A longer name that starts with the key is not the key.
                      LookupCase{"PrefixOfName", {"AddValue=3", "Add=1"}, "Add", "1"},
                      LookupCase{"Absent", {"[Quovara]"}, "Round", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SettingsListSet, ReplacesFirstMatchInPlaceWithTheKeySpelling) {
    SettingsList list = listOf({"a=1", "HOURS=5", "b=2", "Hours=6"});
    list.setValue("Hours", "7");
    EXPECT_EQ(list.lines(), (Lines{"a=1", "Hours=7", "b=2", "Hours=6"}));
}

TEST(SettingsListSet, AppendsWhenAbsent) {
    SettingsList list = listOf({"[Quovara]"});
    list.setValue("xPos", "-8");
    EXPECT_EQ(list.lines(), (Lines{"[Quovara]", "xPos=-8"}));
}

TEST(SettingsListSet, EmptyValueDeletesOnlyTheFirstMatch) {
    SettingsList list = listOf({"Hours=1", "x=2", "hours=3"});
    list.setValue("Hours", "");
    EXPECT_EQ(list.lines(), (Lines{"x=2", "hours=3"}));
}

TEST(SettingsListSet, EmptyValueForAbsentKeyAddsNothing) {
    SettingsList list = listOf({"[Quovara]"});
    list.setValue("Hours", "");
    EXPECT_EQ(list.lines(), (Lines{"[Quovara]"}));
}

TEST(SettingsListSet, ClearRemovesEverything) {
    SettingsList list = listOf({"a=1", "b"});
    list.clear();
    EXPECT_TRUE(list.lines().empty());
}

class FileExistsTest : public ScratchFolderTest {};

TEST_F(FileExistsTest, OnlyAFileCounts) {
    WriteBytes(path("file.ini"), "x");
    makeFolder("folder.ini");

    EXPECT_TRUE(SettingsList::fileExists(path("file.ini")));
    EXPECT_FALSE(SettingsList::fileExists(path("folder.ini")));
    EXPECT_FALSE(SettingsList::fileExists(path("missing.ini")));
}

#if !defined(_WIN32)
TEST_F(FileExistsTest, ALinkCountsAsTheFileItStandsFor) {
    WriteBytes(path("file.ini"), "x");
    MakeSymbolicLink(path("file.ini"), path("link.ini"));
    MakeSymbolicLink(path("missing.ini"), path("dangling.ini"));

    EXPECT_TRUE(SettingsList::fileExists(path("link.ini")));
    EXPECT_FALSE(SettingsList::fileExists(path("dangling.ini")));
}
#endif

}  // namespace
}  // namespace quovara::test
