// The commands on a field record: the four Find commands, the unit switch,
// Round all and Clear all. Each case checks the texts written, the unit, the
// beep count and the error that reaches the caller.
#include "commands.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core_test_support.h"
#include "field_set.h"

namespace quovara::testing {
namespace {

const Texts kDefaults = {"1", "30", "0", "650", "128", "910", "0"};

enum class Outcome { Done, Beep, ZeroDivide, InvalidOp, Overflow, ConvertError };

const char* outcomeName(Outcome o) {
    switch (o) {
        case Outcome::Done:
            return "Done";
        case Outcome::Beep:
            return "Beep";
        case Outcome::ZeroDivide:
            return "ZeroDivide";
        case Outcome::InvalidOp:
            return "InvalidOp";
        case Outcome::Overflow:
            return "Overflow";
        case Outcome::ConvertError:
            return "ConvertError";
    }
    return "?";
}

// Runs a command and checks how it ended: normally (with no beep), with exactly
// one beep, or with an error of the exact kind and message reaching the caller
// (and no beep).
::testing::AssertionResult Ends(const std::function<void()>& command, FieldRecord& fields,
                                Outcome expected, const std::string& convertMessage = "") {
    const int beepsBefore = fields.beeps();
    ::testing::AssertionResult thrown = ::testing::AssertionSuccess();
    switch (expected) {
        case Outcome::Done:
        case Outcome::Beep:
            try {
                command();
            } catch (const std::exception& e) {
                return ::testing::AssertionFailure()
                       << "expected " << outcomeName(expected) << ", got " << typeid(e).name()
                       << " \"" << e.what() << "\"";
            }
            break;
        case Outcome::ZeroDivide:
            thrown = ThrowsExactly<EZeroDivide>(command, "Floating point division by zero");
            break;
        case Outcome::InvalidOp:
            thrown = ThrowsExactly<EInvalidOp>(command, "Invalid floating point operation");
            break;
        case Outcome::Overflow:
            thrown = ThrowsExactly<EOverflow>(command, "Floating point overflow");
            break;
        case Outcome::ConvertError:
            thrown = ThrowsExactly<EConvertError>(command, convertMessage);
            break;
    }
    if (!thrown) return thrown;
    const int beeps = fields.beeps() - beepsBefore;
    const int wanted = expected == Outcome::Beep ? 1 : 0;
    if (beeps != wanted) {
        return ::testing::AssertionFailure() << "beeped " << beeps << " times, expected " << wanted;
    }
    return ::testing::AssertionSuccess();
}

// ---------------------------------------------------------------------------
// Find commands

enum class Find { VideoLength, DiskSpace, SoundBitrate, VideoBitrate };

const char* findName(Find f) {
    switch (f) {
        case Find::VideoLength:
            return "VideoLength";
        case Find::DiskSpace:
            return "DiskSpace";
        case Find::SoundBitrate:
            return "SoundBitrate";
        case Find::VideoBitrate:
            return "VideoBitrate";
    }
    return "?";
}

void run(Find f, FieldHolder& fields) {
    switch (f) {
        case Find::VideoLength:
            FindVideoLength(fields);
            break;
        case Find::DiskSpace:
            FindDiskSpace(fields);
            break;
        case Find::SoundBitrate:
            FindSoundBitrate(fields);
            break;
        case Find::VideoBitrate:
            FindVideoBitrate(fields);
            break;
    }
}

// A field set before the command (texts, unit, ChkRound, ChkAdd), how the
// command ends, and the texts after it.
struct FindCase {
    const char* name;
    Find command;
    ByteType unit;
    bool round;
    bool add;
    Outcome outcome;
    Texts before;
    Texts after;
    friend void PrintTo(const FindCase& c, std::ostream* os) { *os << c.name; }
};

class FindTest : public ::testing::TestWithParam<FindCase> {};

TEST_P(FindTest, WritesResultOrStops) {
    const FindCase& c = GetParam();
    FieldRecord f;
    setTexts(f, c.before);
    f.selectUnit(c.unit);
    f.setOption(Option::ChkRound, c.round);
    f.setOption(Option::ChkAdd, c.add);
    EXPECT_TRUE(Ends([&] { run(c.command, f); }, f, c.outcome));
    EXPECT_EQ(textsOf(f), c.after);
    // No Find command changes the unit or an option.
    EXPECT_EQ(f.byteType(), c.unit);
    EXPECT_EQ(f.option(Option::ChkRound), c.round);
    EXPECT_EQ(f.option(Option::ChkAdd), c.add);
}

constexpr bool On = true;
constexpr bool Off = false;
constexpr Outcome Done = Outcome::Done;

// Expected results were computed one rounded 64-bit operation at a time in
// each command's order, then written with the 15-digit rule.
// clang-format off
const FindCase kFindCases[] = {
    // Find video bitrate.
    {"VideoDefaults", Find::VideoBitrate, Megabyte, On, Off, Done,
     kDefaults,
     {"1", "30", "0", "650", "128", "858", "0"}},
    {"VideoUnrounded", Find::VideoBitrate, Megabyte, Off, Off, Done,
     kDefaults,
     {"1", "30", "0", "650", "128", "858.074074074074", "0"}},
    {"VideoAddTenPercent", Find::VideoBitrate, Megabyte, On, On, Done,
     {"1", "30", "0", "650", "128", "910", "10"},
     {"1", "30", "0", "650", "128", "944", "10"}},
    {"VideoAddTenPercentUnrounded", Find::VideoBitrate, Megabyte, Off, On, Done,
     {"1", "30", "0", "650", "128", "910", "10"},
     {"1", "30", "0", "650", "128", "943.881481481481", "10"}},
    // The percentage only counts with ChkAdd on.
    {"VideoPercentIgnoredWhenAddOff", Find::VideoBitrate, Megabyte, On, Off, Done,
     {"1", "30", "0", "650", "128", "910", "10"},
     {"1", "30", "0", "650", "128", "858", "10"}},
    {"VideoAddFactorFromOddPercent", Find::VideoBitrate, Megabyte, Off, On, Done,
     {"1", "30", "0", "650", "128", "910", "12.3"},
     {"1", "30", "0", "650", "128", "963.617185185185", "12.3"}},
    // The percentage multiplies the difference, after the sound is subtracted.
    {"VideoPercentOnTheDifference", Find::VideoBitrate, Megabyte, Off, On, Done,
     {"1", "30", "0", "100", "128", "910", "10"},
     {"1", "30", "0", "100", "128", "26.0740740740741", "10"}},
    {"VideoLengthSummedInOrder", Find::VideoBitrate, Megabyte, Off, Off, Done,
     {"0.1", "7.77", "0.1", "650", "128", "910", "0"},
     {"0.1", "7.77", "0.1", "650", "128", "6316.14861430473", "0"}},
    {"VideoBeyondInt64Unrounded", Find::VideoBitrate, Megabyte, Off, Off, Done,
     {"1", "30", "0", "1E20", "128", "910", "0"},
     {"1", "30", "0", "1E20", "128", "1.51703703703704E20", "0"}},
    {"VideoBeyondInt64Rounded", Find::VideoBitrate, Megabyte, On, Off, Outcome::InvalidOp,
     {"1", "30", "0", "1E20", "128", "910", "0"},
     {"1", "30", "0", "1E20", "128", "910", "0"}},
    {"VideoZeroLength", Find::VideoBitrate, Megabyte, On, Off, Outcome::ZeroDivide,
     {"0", "0", "0", "650", "128", "910", "0"},
     {"0", "0", "0", "650", "128", "910", "0"}},
    {"VideoZeroByZero", Find::VideoBitrate, Megabyte, On, Off, Outcome::InvalidOp,
     {"0", "0", "0", "0", "128", "910", "0"},
     {"0", "0", "0", "0", "128", "910", "0"}},
    {"VideoNegativeLengthAllowed", Find::VideoBitrate, Megabyte, On, Off, Done,
     {"-1", "-30", "0", "650", "128", "910", "0"},
     {"-1", "-30", "0", "650", "128", "-1114", "0"}},
    {"VideoResultOverflows", Find::VideoBitrate, Megabyte, On, Off, Outcome::Overflow,
     {"0", "0", "1E-4000", "1E1000", "128", "910", "0"},
     {"0", "0", "1E-4000", "1E1000", "128", "910", "0"}},
    // Find sound bitrate: the video text is used as it is, whatever ChkAdd says.
    {"SoundDefaults", Find::SoundBitrate, Megabyte, On, Off, Done,
     kDefaults,
     {"1", "30", "0", "650", "76", "910", "0"}},
    {"SoundUnrounded", Find::SoundBitrate, Megabyte, Off, Off, Done,
     kDefaults,
     {"1", "30", "0", "650", "76.0740740740741", "910", "0"}},
    {"SoundIgnoresAdd", Find::SoundBitrate, Megabyte, On, On, Done,
     {"1", "30", "0", "650", "128", "910", "10"},
     {"1", "30", "0", "650", "76", "910", "10"}},
    {"SoundNegative", Find::SoundBitrate, Megabyte, On, Off, Done,
     {"1", "30", "0", "100", "128", "910", "0"},
     {"1", "30", "0", "100", "-758", "910", "0"}},
    {"SoundZeroLength", Find::SoundBitrate, Megabyte, On, Off, Outcome::ZeroDivide,
     {"0", "0", "0", "650", "128", "910", "0"},
     {"0", "0", "0", "650", "128", "910", "0"}},
    {"SoundZeroByZero", Find::SoundBitrate, Megabyte, Off, Off, Outcome::InvalidOp,
     {"0", "0", "0", "0", "128", "910", "0"},
     {"0", "0", "0", "0", "128", "910", "0"}},
    // Find disk space, in the current unit.
    {"DiskDefaults", Find::DiskSpace, Megabyte, On, Off, Done,
     kDefaults,
     {"1", "30", "0", "684", "128", "910", "0"}},
    {"DiskUnrounded", Find::DiskSpace, Megabyte, Off, Off, Done,
     kDefaults,
     {"1", "30", "0", "684.228515625", "128", "910", "0"}},
    {"DiskKilobytes", Find::DiskSpace, Kilobyte, On, Off, Done,
     kDefaults,
     {"1", "30", "0", "700650", "128", "910", "0"}},
    {"DiskKilobytesUnrounded", Find::DiskSpace, Kilobyte, Off, Off, Done,
     kDefaults,
     {"1", "30", "0", "700650", "128", "910", "0"}},
    {"DiskBytes", Find::DiskSpace, Byte, On, Off, Done,
     kDefaults,
     {"1", "30", "0", "717465600", "128", "910", "0"}},
    {"DiskBytesUnrounded", Find::DiskSpace, Byte, Off, Off, Done,
     kDefaults,
     {"1", "30", "0", "717465600", "128", "910", "0"}},
    // 2.5 and 3.5 megabytes: the rounding rule's ties go to the even neighbour.
    {"DiskTieRoundsDown", Find::DiskSpace, Megabyte, On, Off, Done,
     {"0", "0", "20", "650", "128", "896", "0"},
     {"0", "0", "20", "2", "128", "896", "0"}},
    {"DiskTieUnrounded", Find::DiskSpace, Megabyte, Off, Off, Done,
     {"0", "0", "20", "650", "128", "896", "0"},
     {"0", "0", "20", "2.5", "128", "896", "0"}},
    {"DiskTieRoundsUp", Find::DiskSpace, Megabyte, On, Off, Done,
     {"0", "0", "28", "650", "128", "896", "0"},
     {"0", "0", "28", "4", "128", "896", "0"}},
    {"DiskZeroLength", Find::DiskSpace, Megabyte, On, Off, Done,
     {"0", "0", "0", "650", "128", "910", "0"},
     {"0", "0", "0", "0", "128", "910", "0"}},
    {"DiskNegative", Find::DiskSpace, Megabyte, On, Off, Done,
     {"1", "30", "0", "650", "-1000", "910", "0"},
     {"1", "30", "0", "-59", "-1000", "910", "0"}},
    {"DiskNegativeUnrounded", Find::DiskSpace, Megabyte, Off, Off, Done,
     {"1", "30", "0", "650", "-1000", "910", "0"},
     {"1", "30", "0", "-59.326171875", "-1000", "910", "0"}},
    {"DiskIgnoresAdd", Find::DiskSpace, Megabyte, On, On, Done,
     {"1", "30", "0", "650", "128", "910", "10"},
     {"1", "30", "0", "684", "128", "910", "10"}},
    {"DiskBeyondInt64Rounded", Find::DiskSpace, Megabyte, On, Off, Outcome::InvalidOp,
     {"1", "30", "0", "650", "128", "1E30", "0"},
     {"1", "30", "0", "650", "128", "1E30", "0"}},
    {"DiskBeyondInt64Unrounded", Find::DiskSpace, Megabyte, Off, Off, Done,
     {"1", "30", "0", "650", "128", "1E30", "0"},
     {"1", "30", "0", "6.591796875E29", "128", "1E30", "0"}},
    {"DiskProductOverflows", Find::DiskSpace, Megabyte, Off, Off, Outcome::Overflow,
     {"1", "30", "0", "650", "128", "1E4930", "0"},
     {"1", "30", "0", "650", "128", "1E4930", "0"}},
    // 1E4932 Kbit in one second is 1.2E4928 megabytes: times 1024 still fits,
    // the second times 1024 for bytes overflows.
    {"DiskBytesOverflowOnSecondStep", Find::DiskSpace, Byte, Off, Off, Outcome::Overflow,
     {"0", "0", "1", "650", "0", "1E4932", "0"},
     {"0", "0", "1", "650", "0", "1E4932", "0"}},
    {"DiskKilobytesJustFit", Find::DiskSpace, Kilobyte, Off, Off, Done,
     {"0", "0", "1", "650", "0", "1E4932", "0"},
     {"0", "0", "1", "1.25E4931", "0", "1E4932", "0"}},
    // The old disk space is read although it is about to be replaced.
    {"DiskOldTextStillRead", Find::DiskSpace, Megabyte, On, Off, Outcome::Beep,
     {"1", "30", "0", "abc", "128", "910", "0"},
     {"1", "30", "0", "abc", "128", "910", "0"}},
    // Find video length: seconds, minutes, hours; always whole.
    {"LengthDefaults", Find::VideoLength, Megabyte, On, Off, Done,
     kDefaults,
     {"1", "25", "30", "650", "128", "910", "0"}},
    {"LengthIgnoresRoundOption", Find::VideoLength, Megabyte, Off, On, Done,
     kDefaults,
     {"1", "25", "30", "650", "128", "910", "0"}},
    {"LengthExactHour", Find::VideoLength, Megabyte, On, Off, Done,
     {"0", "0", "0", "450", "128", "896", "0"},
     {"1", "0", "0", "450", "128", "896", "0"}},
    {"LengthHourAndMinute", Find::VideoLength, Megabyte, On, Off, Done,
     {"0", "0", "0", "457.5", "128", "896", "0"},
     {"1", "1", "0", "457.5", "128", "896", "0"}},
    // Hours keep counting past a day; no remainder is taken.
    {"LengthMoreThanADay", Find::VideoLength, Megabyte, On, Off, Done,
     {"0", "0", "0", "100000", "0", "8", "0"},
     {"28444", "26", "40", "100000", "0", "8", "0"}},
    // 2.5 and 3.5 seconds: seconds are rounded with ties to even.
    {"LengthSecondsTieDown", Find::VideoLength, Megabyte, On, Off, Done,
     {"9", "9", "9", "2.5", "0", "8192", "0"},
     {"0", "0", "2", "2.5", "0", "8192", "0"}},
    {"LengthSecondsTieUp", Find::VideoLength, Megabyte, On, Off, Done,
     {"9", "9", "9", "3.5", "0", "8192", "0"},
     {"0", "0", "4", "3.5", "0", "8192", "0"}},
    // -5324.8 s: seconds round to -5325 and keep the dividend's sign (-45);
    // minutes and hours round down (-89 -> -29, -1.479 -> -2).
    {"LengthNegative", Find::VideoLength, Megabyte, On, Off, Done,
     {"1", "30", "0", "650", "-1000", "0", "0"},
     {"-2", "-29", "-45", "650", "-1000", "0", "0"}},
    {"LengthKilobytes", Find::VideoLength, Kilobyte, On, Off, Done,
     {"0", "0", "0", "7200", "0", "8", "0"},
     {"2", "0", "0", "7200", "0", "8", "0"}},
    // Minutes and hours come from the length rounded to whole seconds, so a
    // length just short of a full minute or hour is not shown a minute short.
    {"LengthRoundsUpToFullHour", Find::VideoLength, Kilobyte, On, Off, Done,
     {"0", "0", "0", "3599.5", "0", "8", "0"},
     {"1", "0", "0", "3599.5", "0", "8", "0"}},
    {"LengthRoundsUpToFullMinute", Find::VideoLength, Kilobyte, On, Off, Done,
     {"0", "0", "0", "59.5", "0", "8", "0"},
     {"0", "1", "0", "59.5", "0", "8", "0"}},
    {"LengthJustBelowFullHour", Find::VideoLength, Kilobyte, On, Off, Done,
     {"0", "0", "0", "3599.4", "0", "8", "0"},
     {"0", "59", "59", "3599.4", "0", "8", "0"}},
    {"LengthZeroRates", Find::VideoLength, Megabyte, On, Off, Outcome::ZeroDivide,
     {"1", "30", "0", "650", "0", "0", "0"},
     {"1", "30", "0", "650", "0", "0", "0"}},
    {"LengthRatesCancel", Find::VideoLength, Megabyte, On, Off, Outcome::ZeroDivide,
     {"1", "30", "0", "650", "128", "-128", "0"},
     {"1", "30", "0", "650", "128", "-128", "0"}},
    {"LengthZeroByZero", Find::VideoLength, Megabyte, On, Off, Outcome::InvalidOp,
     {"1", "30", "0", "0", "0", "0", "0"},
     {"1", "30", "0", "0", "0", "0", "0"}},
    // The seconds part is rounded first and fails for a length beyond 2^63 s.
    {"LengthBeyondInt64", Find::VideoLength, Megabyte, On, Off, Outcome::InvalidOp,
     {"1", "30", "0", "1E30", "1", "0", "0"},
     {"1", "30", "0", "1E30", "1", "0", "0"}},
    {"LengthOldHoursStillRead", Find::VideoLength, Megabyte, On, Off, Outcome::Beep,
     {"abc", "30", "0", "650", "128", "910", "0"},
     {"abc", "30", "0", "650", "128", "910", "0"}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Find, FindTest, ::testing::ValuesIn(kFindCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Every field is read by every Find command, so a bad text in any of them
// makes any Find command beep once and write nothing but the "0" of empty
// fields. The empty percentage shows the fill still happens.
struct BadFieldCase {
    Find command;
    size_t badField;
};

class FindBadFieldTest : public ::testing::TestWithParam<BadFieldCase> {};

TEST_P(FindBadFieldTest, BeepsOnceAndWritesOnlyTheFill) {
    const BadFieldCase& c = GetParam();
    Texts before = {"1", "30", "0", "650", "128", "910", ""};
    before[c.badField] = "abc";
    Texts after = before;
    if (after[6].empty()) after[6] = "0";
    FieldRecord f;
    setTexts(f, before);
    f.setOption(Option::ChkAdd, false);
    EXPECT_TRUE(Ends([&] { run(c.command, f); }, f, Outcome::Beep));
    EXPECT_EQ(textsOf(f), after);
}

std::vector<BadFieldCase> allBadFieldCases() {
    std::vector<BadFieldCase> cases;
    for (Find command :
         {Find::VideoLength, Find::DiskSpace, Find::SoundBitrate, Find::VideoBitrate}) {
        for (size_t field = 0; field < 7; ++field) cases.push_back({command, field});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Find, FindBadFieldTest, ::testing::ValuesIn(allBadFieldCases()),
                         [](const auto& info) {
                             return std::string(findName(info.param.command)) + "_" +
                                    fieldName(kAllFields[info.param.badField]);
                         });

class FindEveryCommandTest : public ::testing::TestWithParam<Find> {};

// A single blank is not empty: it is not filled and it is no number.
TEST_P(FindEveryCommandTest, BlankFieldBeeps) {
    FieldRecord f;
    f.setText(Field::EditSek, " ");
    EXPECT_TRUE(Ends([&] { run(GetParam(), f); }, f, Outcome::Beep));
    EXPECT_EQ(f.text(Field::EditSek), " ");
}

// The first empty field becomes "0" in the fill order: disk space, sound,
// hours, minutes, seconds, video, percentage.
TEST_P(FindEveryCommandTest, FillsInOrderBeforeAnythingElse) {
    RecordingFields f;
    setTexts(f, {"", "", "", "", "", "", ""});
    f.writes.clear();
    try {
        run(GetParam(), f);
    } catch (const EMathError&) {
    }
    const std::vector<Write> fill = {{Field::EditMb, "0"},   {Field::EditLyd, "0"},
                                     {Field::EditHour, "0"}, {Field::EditMin, "0"},
                                     {Field::EditSek, "0"},  {Field::EditVideo, "0"},
                                     {Field::EditAdd, "0"}};
    ASSERT_GE(f.writes.size(), fill.size());
    EXPECT_EQ(std::vector<Write>(f.writes.begin(), f.writes.begin() + 7), fill);
    EXPECT_EQ(textsOf(f), (Texts{"0", "0", "0", "0", "0", "0", "0"}));
}

// All fields empty: Find disk space computes 0; the other three divide zero
// by zero, and the fill stays.
TEST_P(FindEveryCommandTest, AllEmptyFields) {
    FieldRecord f;
    setTexts(f, {"", "", "", "", "", "", ""});
    const Outcome expected = GetParam() == Find::DiskSpace ? Outcome::Done : Outcome::InvalidOp;
    EXPECT_TRUE(Ends([&] { run(GetParam(), f); }, f, expected));
    EXPECT_EQ(textsOf(f), (Texts{"0", "0", "0", "0", "0", "0", "0"}));
}

// An arithmetic failure in the preamble reaches the caller, not the beep.
TEST_P(FindEveryCommandTest, OverflowInPreambleReachesCaller) {
    FieldRecord f;
    f.setText(Field::EditMb, "1E4931");
    f.setText(Field::EditAdd, "");
    EXPECT_TRUE(Ends([&] { run(GetParam(), f); }, f, Outcome::Overflow));
    EXPECT_EQ(textsOf(f), (Texts{"1", "30", "0", "1E4931", "128", "910", "0"}));
}

// A failure does not spoil the next command.
TEST_P(FindEveryCommandTest, NextCommandAfterFailureIsExact) {
    FieldRecord f;
    setTexts(f, {"0", "0", "0", "650", "0", "0", "0"});
    try {
        run(GetParam(), f);
    } catch (const EMathError&) {
    }
    setTexts(f, kDefaults);
    f.setOption(Option::ChkRound, false);
    FindVideoBitrate(f);
    EXPECT_EQ(f.text(Field::EditVideo), "858.074074074074");
    setTexts(f, kDefaults);
    FindSoundBitrate(f);
    EXPECT_EQ(f.text(Field::EditLyd), "76.0740740740741");
    EXPECT_EQ(f.beeps(), 0);
}

// Each beep is counted once per failed command.
TEST_P(FindEveryCommandTest, OneBeepPerFailedRun) {
    FieldRecord f;
    f.setText(Field::EditAdd, "x");
    for (int i = 0; i < 3; ++i) run(GetParam(), f);
    EXPECT_EQ(f.beeps(), 3);
}

INSTANTIATE_TEST_SUITE_P(Find, FindEveryCommandTest,
                         ::testing::Values(Find::VideoLength, Find::DiskSpace, Find::SoundBitrate,
                                           Find::VideoBitrate),
                         [](const auto& info) { return std::string(findName(info.param)); });

// Results are written only after all of them are computed, and the three
// parts of the length go to seconds, minutes, hours in that order.
TEST(FindVideoLength, WritesSecondsMinutesHours) {
    RecordingFields f;
    FindVideoLength(f);
    const std::vector<Write> expected = {
        {Field::EditSek, "30"}, {Field::EditMin, "25"}, {Field::EditHour, "1"}};
    EXPECT_EQ(f.writes, expected);
}

TEST(FindVideoLength, WritesNothingWhenRoundingFails) {
    RecordingFields f;
    setTexts(f, {"1", "30", "0", "1E30", "1", "0", "0"});
    f.writes.clear();
    EXPECT_THROW(FindVideoLength(f), EInvalidOp);
    EXPECT_TRUE(f.writes.empty());
}

TEST(FindCommands, WriteOnlyTheirOwnField) {
    struct Expect {
        Find command;
        std::vector<Write> writes;
    };
    const Expect expects[] = {
        {Find::DiskSpace, {{Field::EditMb, "684"}}},
        {Find::SoundBitrate, {{Field::EditLyd, "76"}}},
        {Find::VideoBitrate, {{Field::EditVideo, "858"}}},
    };
    for (const Expect& e : expects) {
        SCOPED_TRACE(findName(e.command));
        RecordingFields f;
        run(e.command, f);
        EXPECT_EQ(f.writes, e.writes);
    }
}

TEST_F(CommaSeparatorTest, FindUsesTheCurrentSeparator) {
    FieldRecord f;
    f.setOption(Option::ChkRound, false);
    FindDiskSpace(f);
    EXPECT_EQ(f.text(Field::EditMb), "684,228515625");
    // A text written under '.' is no number under ','.
    f.setText(Field::EditLyd, "128.5");
    FindVideoBitrate(f);
    EXPECT_EQ(f.beeps(), 1);
    f.setText(Field::EditLyd, "128,5");
    f.setText(Field::EditMb, "650");
    FindVideoBitrate(f);
    EXPECT_EQ(f.text(Field::EditVideo), "857,574074074074");
}

// ---------------------------------------------------------------------------
// Unit switch

struct SwitchCase {
    const char* name;
    ByteType from;
    std::string text;
    bool round;
    ByteType to;
    Outcome outcome;
    std::string after;
    friend void PrintTo(const SwitchCase& c, std::ostream* os) { *os << c.name; }
};

class SwitchUnitTest : public ::testing::TestWithParam<SwitchCase> {};

TEST_P(SwitchUnitTest, ConvertsThenSelects) {
    const SwitchCase& c = GetParam();
    FieldRecord f;
    f.selectUnit(c.from);
    f.setText(Field::EditMb, c.text);
    f.setOption(Option::ChkRound, c.round);
    EXPECT_TRUE(Ends([&] { SwitchUnit(f, c.to); }, f, c.outcome, floatMessage(c.text)));
    EXPECT_EQ(f.text(Field::EditMb), c.after);
    // The unit changes only when the command ends normally.
    EXPECT_EQ(f.byteType(), c.outcome == Outcome::Done ? c.to : c.from);
    // Nothing else is touched.
    Texts others = textsOf(f);
    others[3] = "650";
    EXPECT_EQ(others, kDefaults);
}

const SwitchCase kSwitchCases[] = {
    {"MegabytesToKilobytes", Megabyte, "650", On, Kilobyte, Done, "665600"},
    {"MegabytesToKilobytesUnrounded", Megabyte, "650", Off, Kilobyte, Done, "665600"},
    {"MegabytesToBytes", Megabyte, "650", On, Byte, Done, "681574400"},
    {"MegabytesToBytesUnrounded", Megabyte, "650", Off, Byte, Done, "681574400"},
    {"KilobytesToMegabytes", Kilobyte, "700", On, Megabyte, Done, "1"},
    {"KilobytesToMegabytesUnrounded", Kilobyte, "700", Off, Megabyte, Done, "0.68359375"},
    {"KilobytesToBytes", Kilobyte, "700", On, Byte, Done, "716800"},
    {"BytesToKilobytesTie", Byte, "1536", On, Kilobyte, Done, "2"},
    {"BytesToKilobytesUnrounded", Byte, "1536", Off, Kilobyte, Done, "1.5"},
    {"NegativeTie", Byte, "-1536", On, Kilobyte, Done, "-2"},
    {"BytesToMegabytes", Byte, "1536", On, Megabyte, Done, "0"},
    {"BytesToMegabytesUnrounded", Byte, "1536", Off, Megabyte, Done, "0.00146484375"},
    {"RoundedAfterOnce", Kilobyte, "1", On, Megabyte, Done, "0"},
    {"BlanksAroundNumber", Megabyte, " 2 ", On, Kilobyte, Done, "2048"},
    // A rounded result of 1E15 or more is still written with 15 digits.
    {"LargeWholeResult", Megabyte, "1E9", On, Byte, Done, "1.048576E15"},
    {"DenormalBecomesZero", Byte, "1E-4940", Off, Megabyte, Done, "0"},
    // The same unit: the text is neither read nor written.
    {"SameUnitKeepsText", Megabyte, "12.7", On, Megabyte, Done, "12.7"},
    {"SameUnitKeepsNonNumber", Megabyte, "abc", On, Megabyte, Done, "abc"},
    {"SameUnitKeepsBlank", Kilobyte, " ", On, Kilobyte, Done, " "},
    // Empty becomes "0", whether converted or not.
    {"EmptyToSameUnit", Megabyte, "", On, Megabyte, Done, "0"},
    {"EmptyToOtherUnit", Megabyte, "", On, Byte, Done, "0"},
    {"EmptyToOtherUnitUnrounded", Byte, "", Off, Megabyte, Done, "0"},
    // Every error reaches the caller; no beep; text and unit stay.
    {"NonNumber", Megabyte, "abc", On, Kilobyte, Outcome::ConvertError, "abc"},
    {"BlankIsNoNumber", Megabyte, " ", On, Kilobyte, Outcome::ConvertError, " "},
    {"BeyondInt64Rounded", Megabyte, "1E16", On, Byte, Outcome::InvalidOp, "1E16"},
    {"BeyondInt64Unrounded", Megabyte, "1E16", Off, Byte, Done, "1.048576E22"},
    {"ProductOverflows", Megabyte, "1E4930", Off, Byte, Outcome::Overflow, "1E4930"},
    {"ProductOverflowsRounded", Kilobyte, "1.1E4932", On, Byte, Outcome::Overflow, "1.1E4932"},
};

INSTANTIATE_TEST_SUITE_P(SwitchUnit, SwitchUnitTest, ::testing::ValuesIn(kSwitchCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SwitchUnit, RoundingLosesWhatItDrops) {
    FieldRecord f;
    f.selectUnit(Kilobyte);
    f.setText(Field::EditMb, "700");
    SwitchUnit(f, Megabyte);
    EXPECT_EQ(f.text(Field::EditMb), "1");
    SwitchUnit(f, Kilobyte);
    EXPECT_EQ(f.text(Field::EditMb), "1024");
    EXPECT_EQ(f.byteType(), Kilobyte);
}

TEST(SwitchUnit, WritesOnlyDiskSpace) {
    RecordingFields f;
    SwitchUnit(f, Kilobyte);
    EXPECT_EQ(f.writes, (std::vector<Write>{{Field::EditMb, "665600"}}));
    f.writes.clear();
    SwitchUnit(f, Kilobyte);
    EXPECT_TRUE(f.writes.empty());
}

// ---------------------------------------------------------------------------
// Round all and Clear all

TEST(RoundAll, LeavesTheDefaultsAsTheyAre) {
    FieldRecord f;
    RoundAll(f);
    EXPECT_EQ(textsOf(f), kDefaults);
    EXPECT_EQ(f.beeps(), 0);
}

TEST(RoundAll, RoundsEveryFieldToTheNearestEven) {
    FieldRecord f;
    f.setOption(Option::ChkRound, false);  // not read: Round all always rounds
    f.setOption(Option::ChkAdd, false);    // not read: the percentage is rounded too
    f.selectUnit(Byte);
    setTexts(f, {"2.5", "3.5", "-2.5", "0.5", "1.49", " -0.4 ", "1234567890123456"});
    RoundAll(f);
    EXPECT_EQ(textsOf(f), (Texts{"2", "4", "-2", "0", "1", "0", "1.23456789012346E15"}));
    EXPECT_EQ(f.byteType(), Byte);
    EXPECT_FALSE(f.option(Option::ChkRound));
    EXPECT_FALSE(f.option(Option::ChkAdd));
    EXPECT_EQ(f.beeps(), 0);
}

TEST(RoundAll, MoreTextsThatAreNumbers) {
    FieldRecord f;
    setTexts(f,
             {".", "-0", "1E15", "9223372036854775807", "-9223372036854775808", "1e-4999", "7."});
    RoundAll(f);
    EXPECT_EQ(textsOf(f),
              (Texts{"0", "0", "1E15", "9.22337203685478E18", "-9.22337203685478E18", "0", "7"}));
}

// Stops at the first bad field with one beep: the fields before it stay
// rounded, it and the later ones keep their texts, and the fill has happened.
TEST(RoundAll, StopsAtTheFirstBadField) {
    FieldRecord f;
    setTexts(f, {"1.5", "x", "", "7.7", "128", "910.5", ""});
    EXPECT_TRUE(Ends([&] { RoundAll(f); }, f, Outcome::Beep));
    EXPECT_EQ(textsOf(f), (Texts{"2", "x", "0", "7.7", "128", "910.5", "0"}));
}

TEST(RoundAll, OutOfRangeReachesCallerWithPartialResult) {
    FieldRecord f;
    setTexts(f, {"1.5", "2.5", "3.5", "4.5", "1E30", "5.5", "6.5"});
    EXPECT_TRUE(Ends([&] { RoundAll(f); }, f, Outcome::InvalidOp));
    EXPECT_EQ(textsOf(f), (Texts{"2", "2", "4", "4", "1E30", "5.5", "6.5"}));
}

TEST(RoundAll, FillsInFieldOrderThenRoundsInFieldOrder) {
    RecordingFields f;
    setTexts(f, {"", "", "", "", "", "", ""});
    f.writes.clear();
    RoundAll(f);
    const std::vector<Write> fill = {{Field::EditHour, "0"}, {Field::EditMin, "0"},
                                     {Field::EditSek, "0"},  {Field::EditMb, "0"},
                                     {Field::EditLyd, "0"},  {Field::EditVideo, "0"},
                                     {Field::EditAdd, "0"}};
    ASSERT_GE(f.writes.size(), fill.size());
    EXPECT_EQ(std::vector<Write>(f.writes.begin(), f.writes.begin() + 7), fill);
    EXPECT_EQ(textsOf(f), (Texts{"0", "0", "0", "0", "0", "0", "0"}));

    setTexts(f, {"1.5", "2.5", "3.5", "4.5", "5.5", "6.5", "7.5"});
    f.writes.clear();
    RoundAll(f);
    const std::vector<Write> rounded = {{Field::EditHour, "2"}, {Field::EditMin, "2"},
                                        {Field::EditSek, "4"},  {Field::EditMb, "4"},
                                        {Field::EditLyd, "6"},  {Field::EditVideo, "6"},
                                        {Field::EditAdd, "8"}};
    EXPECT_EQ(f.writes, rounded);
}

TEST(ClearAll, EmptiesEveryFieldAndKeepsUnitAndOptions) {
    FieldRecord f;
    f.selectUnit(Kilobyte);
    f.setOption(Option::ChkAdd, true);
    f.setOption(Option::ChkRound, false);
    f.setOption(Option::ChkTop, true);
    f.setText(Field::EditHour, "abc");
    ClearAll(f);
    EXPECT_EQ(textsOf(f), (Texts{"", "", "", "", "", "", ""}));
    EXPECT_EQ(f.byteType(), Kilobyte);
    EXPECT_TRUE(f.option(Option::ChkAdd));
    EXPECT_FALSE(f.option(Option::ChkRound));
    EXPECT_TRUE(f.option(Option::ChkTop));
    EXPECT_EQ(f.beeps(), 0);
}

TEST(ClearAll, ThenFindSetsAllToZero) {
    FieldRecord f;
    ClearAll(f);
    EXPECT_TRUE(Ends([&] { FindVideoBitrate(f); }, f, Outcome::InvalidOp));
    EXPECT_EQ(textsOf(f), (Texts{"0", "0", "0", "0", "0", "0", "0"}));
    ClearAll(f);
    EXPECT_TRUE(Ends([&] { FindDiskSpace(f); }, f, Outcome::Done));
    EXPECT_EQ(textsOf(f), (Texts{"0", "0", "0", "0", "0", "0", "0"}));
}

TEST(ClearAll, WritesInFieldOrder) {
    RecordingFields f;
    ClearAll(f);
    const std::vector<Write> expected = {
        {Field::EditHour, ""}, {Field::EditMin, ""},   {Field::EditSek, ""}, {Field::EditMb, ""},
        {Field::EditLyd, ""},  {Field::EditVideo, ""}, {Field::EditAdd, ""}};
    EXPECT_EQ(f.writes, expected);
}

}  // namespace
}  // namespace quovara::testing
