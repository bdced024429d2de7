// The field set without a window, and the preamble that every Find command
// runs: the fill with "0", the reading order and the five working quantities.
#include "field_set.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core_test_support.h"

namespace quovara::testing {
namespace {

// Checks a field record on its own, then what RunPreamble makes of one. The table cases put texts
// and a unit into a FieldRecord, run the preamble and compare the five returned quantities bit by
// bit, so that a changed order of the rounded operations shows up. Where the order of writes
// matters, a RecordingFields takes the record's place, and texts with more than one problem show
// which is met first. kDefaults follows the order of kAllFields and has to stay above kPreambles,
// which copies it while the globals are initialized.
const Texts kDefaults = {"1", "30", "0", "650", "128", "910", "0"};

TEST(FieldRecord, StartsWithTheDefaultsOfAFreshWindow) {
    FieldRecord f;
    EXPECT_EQ(textsOf(f), kDefaults);
    EXPECT_EQ(f.byteType(), Megabyte);
    EXPECT_FALSE(f.option(Option::ChkAdd));
    EXPECT_TRUE(f.option(Option::ChkRound));
    EXPECT_FALSE(f.option(Option::ChkTop));
    EXPECT_EQ(f.beeps(), 0);
    // defaultText is held to the same table as the fresh record, so the two sources of the
    // defaults cannot drift apart unnoticed.
    for (size_t i = 0; i < kAllFields.size(); ++i) {
        EXPECT_EQ(std::string(defaultText(kAllFields[i])), kDefaults[i])
            << fieldName(kAllFields[i]);
    }
}

TEST(FieldRecord, KeepsWhatIsSet) {
    FieldRecord f;
    // Setting a text checks and trims nothing: empty, blank, non-numeric and 1000-character texts
    // come back as given.
    const Texts any = {"", " ", "abc", "1e5", "-0", std::string(1000, '9'), "\t"};
    setTexts(f, any);
    EXPECT_EQ(textsOf(f), any);
    // Megabyte is the default, so it comes last; as the first choice it would pass even if
    // selectUnit did nothing.
    for (ByteType u : {Kilobyte, Byte, Megabyte}) {
        f.selectUnit(u);
        EXPECT_EQ(f.byteType(), u);
    }
    f.setOption(Option::ChkAdd, true);
    f.setOption(Option::ChkRound, false);
    f.setOption(Option::ChkTop, true);
    EXPECT_TRUE(f.option(Option::ChkAdd));
    EXPECT_FALSE(f.option(Option::ChkRound));
    EXPECT_TRUE(f.option(Option::ChkTop));
    f.beep();
    f.beep();
    EXPECT_EQ(f.beeps(), 2);
    EXPECT_EQ(ByteType(0), Megabyte);
    EXPECT_EQ(ByteType(1), Kilobyte);
    EXPECT_EQ(ByteType(2), Byte);
}

struct Quantities {
    Bits totalSeconds, spaceKbit, soundRate, videoRate, addFactor;
};

// Turns the quantities into patterns, because a comparison of values would let 0 and -0 pass as
// equal.
Quantities quantitiesOf(const WorkingQuantities& q) {
    return {bitsOf(q.TotalSeconds), bitsOf(q.SpaceKbit), bitsOf(q.SoundRate), bitsOf(q.VideoRate),
            bitsOf(q.AddFactor)};
}

// The exponent field is 0x3FFF plus the power of two of the leading bit. 5400 lies between 2^12
// and 2^13, which gives 0x3FFF + 12 = 0x400B, and its binary digits 1010100011000, moved to the
// top of the significand, give 0xA8C0.
constexpr Bits k5400{0x400B, 0xA8C0000000000000ULL};
// 650 megabytes: 650 * 1024 * 8 = 5324800. The same text in kilobytes or bytes keeps the
// significand and lowers the exponent by 10 or 20, as the units differ by factors of 1024.
constexpr Bits k5324800{0x4015, 0xA280000000000000ULL};
constexpr Bits k128{0x4006, 0x8000000000000000ULL};
constexpr Bits k910{0x4008, 0xE380000000000000ULL};
constexpr Bits kOneBits{0x3FFF, 0x8000000000000000ULL};

struct PreambleCase {
    const char* name;
    Texts texts;
    ByteType unit;
    Quantities expected;
    friend void PrintTo(const PreambleCase& c, std::ostream* os) { *os << c.name; }
};

class PreambleTest : public ::testing::TestWithParam<PreambleCase> {};

TEST_P(PreambleTest, DerivesWorkingQuantities) {
    const PreambleCase& c = GetParam();
    FieldRecord f;
    setTexts(f, c.texts);
    // The unit takes part in the derivation, so it is chosen before the run; with Byte, 650
    // becomes 650 / 1024 * 8 = 5.078125.
    f.selectUnit(c.unit);
    const Quantities q = quantitiesOf(RunPreamble(f));
    EXPECT_EQ(q.totalSeconds, c.expected.totalSeconds);
    EXPECT_EQ(q.spaceKbit, c.expected.spaceKbit);
    EXPECT_EQ(q.soundRate, c.expected.soundRate);
    EXPECT_EQ(q.videoRate, c.expected.videoRate);
    EXPECT_EQ(q.addFactor, c.expected.addFactor);
    EXPECT_EQ(f.beeps(), 0);
}

// Patterns computed one rounded operation at a time in the fixed order.
const PreambleCase kPreambles[] = {
    {"Defaults", kDefaults, Megabyte, {k5400, k5324800, k128, k910, kOneBits}},
    {"Kilobytes",
     kDefaults,
     Kilobyte,
     {k5400, {0x400B, 0xA280000000000000ULL}, k128, k910, kOneBits}},  // 5200
    {"Bytes",
     kDefaults,
     Byte,
     {k5400, {0x4001, 0xA280000000000000ULL}, k128, k910, kOneBits}},  // 5.078125
    {"TenPercent",
     {"1", "30", "0", "650", "128", "910", "10"},
     Megabyte,
     {k5400, k5324800, k128, k910, {0x3FFF, 0x8CCCCCCCCCCCCCCDULL}}},
    // (12.3 / 100) + 1; (12.3 + 100) / 100 would end in ...811.
    {"PercentDividedBeforeAdding",
     {"1", "30", "0", "650", "128", "910", "12.3"},
     Megabyte,
     {k5400, k5324800, k128, k910, {0x3FFF, 0x8FBE76C8B4395810ULL}}},
    {"PartsAreNotLimited",
     {"0", "90", "-30", "650", "128", "910", "0"},
     Megabyte,
     {{0x400B, 0xA7D0000000000000ULL}, k5324800, k128, k910, kOneBits}},  // 5370
    // (0.1*3600 + 7.77*60) + 0.1; adding the seconds to the minutes first
    // would end in ...334.
    {"LengthSumsInOrder",
     {"0.1", "7.77", "0.1", "650", "128", "910", "0"},
     Megabyte,
     {{0x4008, 0xCE93333333333333ULL}, k5324800, k128, k910, kOneBits}},
    // Bytes divide by 1024 before multiplying by 8; in the denormal range the
    // other order keeps different bits.
    {"BytesDivideFirst",
     {"1", "30", "0", "1E-4940", "128", "910", "0"},
     Byte,
     {k5400, {0x0000, 0x000000000CC64F20ULL}, k128, k910, kOneBits}},
    {"BlanksAroundNumbers",
     {" 1 ", "30 ", " 0", " 650", "128  ", "  910", " 0 "},
     Megabyte,
     {k5400, k5324800, k128, k910, kOneBits}},
    {"AllEmptyBecomeZero",
     {"", "", "", "", "", "", ""},
     Megabyte,
     {kPlusZero, kPlusZero, kPlusZero, kPlusZero, kOneBits}},
};

INSTANTIATE_TEST_SUITE_P(Preamble, PreambleTest, ::testing::ValuesIn(kPreambles),
                         [](const auto& info) { return std::string(info.param.name); });

// The order of the writes differs from the order in which the fields are read: space and sound are
// filled first, while hours are read first.
TEST(Preamble, FillsEmptyFieldsInItsOwnOrder) {
    RecordingFields f;
    setTexts(f, {"", "", "", "", "", "", ""});
    // setTexts goes through the recording setText as well, so its seven writes are dropped to
    // leave just those of the preamble.
    f.writes.clear();
    RunPreamble(f);
    const std::vector<Write> expected = {{Field::EditMb, "0"},   {Field::EditLyd, "0"},
                                         {Field::EditHour, "0"}, {Field::EditMin, "0"},
                                         {Field::EditSek, "0"},  {Field::EditVideo, "0"},
                                         {Field::EditAdd, "0"}};
    EXPECT_EQ(f.writes, expected);
}

TEST(Preamble, WritesNothingWhenNoFieldIsEmpty) {
    RecordingFields f;
    RunPreamble(f);
    EXPECT_TRUE(f.writes.empty());
    EXPECT_EQ(textsOf(f), kDefaults);
}

// The fill ends before any field is read, so an empty field after a bad one
// still becomes "0"; a blank is not empty and is not replaced.
TEST(Preamble, FillsBeforeReadingAndLeavesBlanks) {
    FieldRecord f;
    setTexts(f, {"abc", "", " ", "650", "", "910", ""});
    EXPECT_TRUE(ThrowsExactly<EConvertError>([&] { RunPreamble(f); }, floatMessage("abc")));
    EXPECT_EQ(textsOf(f), (Texts{"abc", "0", " ", "650", "0", "910", "0"}));
    EXPECT_EQ(f.beeps(), 0);
}

TEST(Preamble, ReadsEveryFieldEvenWhenAddIsOff) {
    FieldRecord f;
    f.setText(Field::EditAdd, "abc");
    // ASSERT rather than EXPECT, since with the option on the check below would prove nothing
    // about the case in the test's name.
    ASSERT_FALSE(f.option(Option::ChkAdd));
    EXPECT_TRUE(ThrowsExactly<EConvertError>([&] { RunPreamble(f); }, floatMessage("abc")));
}

// Each quantity is derived as soon as its fields are read, so the first
// problem in reading order decides between a conversion error and an
// arithmetic failure.
struct OrderCase {
    const char* name;
    Texts texts;
    bool overflowFirst;  // true: EOverflow, false: EConvertError
    friend void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }
};

class PreambleOrderTest : public ::testing::TestWithParam<OrderCase> {};

TEST_P(PreambleOrderTest, FirstProblemInReadingOrderWins) {
    FieldRecord f;
    setTexts(f, GetParam().texts);
    if (GetParam().overflowFirst) {
        EXPECT_TRUE(ThrowsExactly<EOverflow>([&] { RunPreamble(f); }, "Floating point overflow"));
    } else {
        EXPECT_THROW(RunPreamble(f), EConvertError);
    }
}

// The format ends at about 1.19E4932. 1E4930 hours can be read but overflow at * 3600, and 1E4931
// minutes at * 60. In LengthSumOverflows both products still fit, 3E4928 * 3600 = 1.08E4932 and
// 1.5E4930 * 60 = 9E4931, and it is their sum of 1.98E4932 that overflows.
const OrderCase kOrderCases[] = {
    {"HoursOverflowBeforeBadAdd", {"1E4930", "30", "0", "650", "128", "910", "x"}, true},
    {"BadHoursBeforeSpaceOverflow", {"x", "30", "0", "1E4931", "128", "910", "0"}, false},
    {"MinutesProductBeforeReadingSeconds", {"1", "1E4931", "x", "650", "128", "910", "0"}, true},
    {"SpaceOverflowBeforeBadSound", {"1", "30", "0", "1E4931", "x", "910", "0"}, true},
    {"SpaceOverflowBeforeBadVideo", {"1", "30", "0", "1E4931", "128", "x", "0"}, true},
    {"BadSpaceBeforeBadSound", {"1", "30", "0", "x", "y", "910", "0"}, false},
    {"LengthSumOverflows", {"3E4928", "1.5E4930", "0", "650", "128", "910", "0"}, true},
};

INSTANTIATE_TEST_SUITE_P(Preamble, PreambleOrderTest, ::testing::ValuesIn(kOrderCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Preamble, SetsQuantitiesAfreshEachTime) {
    FieldRecord f;
    RunPreamble(f);
    f.setText(Field::EditMb, "100");
    f.selectUnit(Kilobyte);
    // 100 kilobytes give 100 * 8 = 800. Anything carried over from the first run, with its 650
    // megabytes, would show up here.
    const WorkingQuantities q = RunPreamble(f);
    EXPECT_EQ(bitsOf(q.SpaceKbit), (Bits{0x4008, 0xC800000000000000ULL}));  // 800
}

}  // namespace
}  // namespace quovara::testing
