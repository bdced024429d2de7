// The rounding rule, rounding down, the remainder rule, and integer reading and
// writing (signed 32-bit, decimal or hexadecimal).
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "core_test_support.h"
#include "number_text.h"

namespace quovara::testing {
namespace {

// Runs tables of named cases through rounding to nearest, rounding down, the remainder rule and
// the reading and writing of 32-bit integers. The tables give the values to be rounded as 80-bit
// patterns, so that number reading has no part in the result; a few further tests go through text
// to join the steps. Integer reading is split into accepted texts with their value and rejected
// texts with the exact message. The decimal separator is state shared between tests, so the test
// that changes it puts it back.
constexpr int64_t kMin64 = std::numeric_limits<int64_t>::min();
constexpr int64_t kMax64 = std::numeric_limits<int64_t>::max();

// name becomes the end of the test's name, so it has to be unique within the table and hold just
// letters, digits or underscores. value is a pattern: exponent 0x4000 with significand
// 0xA000000000000000 is 1.25 * 2 = 2.5.
struct RoundCase {
    const char* name;
    Bits value;
    std::optional<int64_t> expected;  // nullopt: EInvalidOp
    friend void PrintTo(const RoundCase& c, std::ostream* os) { *os << c.name; }
};

class RoundingRuleTest : public ::testing::TestWithParam<RoundCase> {};

TEST_P(RoundingRuleTest, RoundsToNearestEven) {
    const RoundCase& c = GetParam();
    const Extended v = fromBits(c.value);
    // Asks whether a result is expected, not whether it is nonzero: an expected 0 takes this
    // branch too.
    if (c.expected) {
        EXPECT_EQ(v.roundToInt64(), *c.expected);
    } else {
        EXPECT_TRUE(ThrowsExactly<EInvalidOp>([&] { v.roundToInt64(); },
                                              "Invalid floating point operation"));
    }
}

// Ties go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. At exponent 0x403D the lowest
// significand bit is worth 0.5, so halves exist right up to 2^63; from 0x403E on it is worth 1 or
// more, which leaves nothing to round and just the range to check.
const RoundCase kRoundCases[] = {
    {"Half", {0x3FFE, 0x8000000000000000ULL}, 0},
    {"OneAndHalf", {0x3FFF, 0xC000000000000000ULL}, 2},
    {"TwoAndHalf", {0x4000, 0xA000000000000000ULL}, 2},
    {"ThreeAndHalf", {0x4000, 0xE000000000000000ULL}, 4},
    {"MinusTwoAndHalf", {0xC000, 0xA000000000000000ULL}, -2},
    {"MinusPointFour", {0xBFFD, 0xCCCCCCCCCCCCCCCDULL}, 0},
    {"MinusHalf", {0xBFFE, 0x8000000000000000ULL}, 0},
    // The largest value below one half must not be pushed up by a double rounding.
    {"JustBelowHalf", {0x3FFD, 0xFFFFFFFFFFFFFFFFULL}, 0},
    {"JustAboveHalf", {0x3FFE, 0x8000000000000001ULL}, 1},
    {"NegativeZero", kMinusZero, 0},
    {"Denormal", {0x0000, 0x0000000000000001ULL}, 0},
    {"Int64Max", {0x403D, 0xFFFFFFFFFFFFFFFEULL}, kMax64},
    // 2^63 - 1.5 lies between an even and an odd neighbour below the limit.
    {"BelowInt64MaxTie", {0x403D, 0xFFFFFFFFFFFFFFFDULL}, kMax64 - 1},
    // 2^63 - 0.5 is a tie whose even neighbour is 2^63: out of range.
    {"TieRoundsOutOfRange", {0x403D, 0xFFFFFFFFFFFFFFFFULL}, std::nullopt},
    {"TwoTo63", {0x403E, 0x8000000000000000ULL}, std::nullopt},
    {"Int64Min", {0xC03E, 0x8000000000000000ULL}, kMin64},
    // -2^63 + 0.5 ties to the even -2^63, which is still in range.
    {"AboveInt64MinTie", {0xC03D, 0xFFFFFFFFFFFFFFFFULL}, kMin64},
    {"BelowInt64Min", {0xC03E, 0x8000000000000001ULL}, std::nullopt},
    {"TenTo19", {0x403E, 0x8AC7230489E80000ULL}, std::nullopt},
    {"MinusTenTo19", {0xC03E, 0x8AC7230489E80000ULL}, std::nullopt},
    {"Largest", {0x7FFE, 0xFFFFFFFFFFFFFFFFULL}, std::nullopt},
    {"SixteenDigits", {0x4031, 0x8C5AA79157580000ULL}, 1234567890123456},
};

INSTANTIATE_TEST_SUITE_P(RoundingRule, RoundingRuleTest, ::testing::ValuesIn(kRoundCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RoundingRule, ValuesReadFromTextAtTheLimit) {
    // 2^63 - 1 has 63 binary digits and fits the 64-bit significand exactly, so it is still in
    // range after reading; a double with its 53 bits would have made it 2^63.
    EXPECT_EQ(readNumber("9223372036854775807").roundToInt64(), kMax64);
    EXPECT_THROW(readNumber("9223372036854775808").roundToInt64(), EInvalidOp);
    EXPECT_THROW(readNumber("1E19").roundToInt64(), EInvalidOp);
    EXPECT_THROW(readNumber("-1E19").roundToInt64(), EInvalidOp);
    // The range is lopsided: 2^63 is rejected, yet -2^63 is a valid result.
    EXPECT_EQ(readNumber("-9223372036854775808").roundToInt64(), kMin64);
}

TEST(RoundingRule, RoundedResultIsWrittenThroughNumberWriting) {
    const int64_t r = readNumber("1234567890123456").roundToInt64();
    EXPECT_EQ(r, 1234567890123456);
    // The integer keeps its 16 digits, but number writing gives 15 significant ones, so the final
    // 3456 becomes 346 and the text takes an exponent.
    EXPECT_EQ(writeNumber(Extended::fromInt64(r)), "1.23456789012346E15");
    // -0.4 rounds to the integer 0, which has no sign, so no "-0" can come out.
    EXPECT_EQ(writeNumber(Extended::fromInt64(readNumber("-0.4").roundToInt64())), "0");
}

struct FloorCase {
    const char* name;
    Bits value;
    std::optional<int64_t> expected;
    friend void PrintTo(const FloorCase& c, std::ostream* os) { *os << c.name; }
};

class RoundDownTest : public ::testing::TestWithParam<FloorCase> {};

TEST_P(RoundDownTest, RoundsTowardMinusInfinity) {
    const FloorCase& c = GetParam();
    const Extended v = fromBits(c.value);
    if (c.expected) {
        EXPECT_EQ(v.floorToInt64(), *c.expected);
    } else {
        EXPECT_TRUE(ThrowsExactly<EInvalidOp>([&] { v.floorToInt64(); },
                                              "Invalid floating point operation"));
    }
}

// Several cases part from rounding to nearest: -0.5 gives -1 instead of 0, the tiniest negative
// value also gives -1, and 2^63 - 0.5 gives the largest int64_t where rounding to nearest leaves
// the range.
const FloorCase kFloorCases[] = {
    {"MinusHalf", {0xBFFE, 0x8000000000000000ULL}, -1},
    {"OneAndHalf", {0x3FFF, 0xC000000000000000ULL}, 1},
    {"NegativeDenormal", {0x8000, 0x0000000000000001ULL}, -1},
    {"NegativeZero", kMinusZero, 0},
    {"JustBelowTwoTo63", {0x403D, 0xFFFFFFFFFFFFFFFFULL}, kMax64},
    {"TwoTo63", {0x403E, 0x8000000000000000ULL}, std::nullopt},
    {"Int64Min", {0xC03E, 0x8000000000000000ULL}, kMin64},
    {"JustAboveInt64Min", {0xC03D, 0xFFFFFFFFFFFFFFFFULL}, kMin64},
    {"BelowInt64Min", {0xC03E, 0x8000000000000001ULL}, std::nullopt},
};

INSTANTIATE_TEST_SUITE_P(RoundDown, RoundDownTest, ::testing::ValuesIn(kFloorCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct RemainderCase {
    const char* name;
    int64_t a;
    int64_t b;
    int64_t expected;
    friend void PrintTo(const RemainderCase& c, std::ostream* os) { *os << c.name; }
};

class RemainderRuleTest : public ::testing::TestWithParam<RemainderCase> {};

TEST_P(RemainderRuleTest, TakesTheSignOfTheDividend) {
    const RemainderCase& c = GetParam();
    EXPECT_EQ(remainderOf(c.a, c.b), c.expected);
}

// The quotient is cut toward zero and the remainder is what is left: -90 = -1 * 60 - 30 gives -30,
// and 61 = -1 * -60 + 1 gives 1. A quotient rounded down would give 30 and -59 instead.
const RemainderCase kRemainders[] = {
    {"Positive", 90, 60, 30},
    {"NegativeDividend", -90, 60, -30},
    {"NegativeExact", -60, 60, 0},
    {"NegativeSmall", -61, 60, -1},
    {"NegativeDivisorIgnored", 61, -60, 1},
    {"BothNegative", -61, -60, -1},
    {"ZeroDividend", 0, 60, 0},
    {"Int64MaxBy60", kMax64, 60, 7},
    {"Int64MinBy60", kMin64, 60, -8},
    // The one quotient that does not fit in 64 bits must not trap.
    {"Int64MinByMinusOne", kMin64, -1, 0},
    {"Int64MinByItself", kMin64, kMin64, 0},
    {"SmallByInt64Min", 5, kMin64, 5},
};

INSTANTIATE_TEST_SUITE_P(RemainderRule, RemainderRuleTest, ::testing::ValuesIn(kRemainders),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(IntegerWriting, DecimalWithoutPlusOrPadding) {
    EXPECT_EQ(writeInteger(-8), "-8");
    EXPECT_EQ(writeInteger(0), "0");
    EXPECT_EQ(writeInteger(7), "7");
    EXPECT_EQ(writeInteger(100), "100");
    // The magnitude 2147483648 does not fit in int32_t, so a writer that negates the value in 32
    // bits would overflow here.
    EXPECT_EQ(writeInteger(std::numeric_limits<int32_t>::min()), "-2147483648");
    EXPECT_EQ(writeInteger(std::numeric_limits<int32_t>::max()), "2147483647");
}

TEST(IntegerWriting, IgnoresTheDecimalSeparator) {
    setDecimalSeparator(',');
    EXPECT_EQ(writeInteger(-1234567), "-1234567");
    // Put back for the tests that follow. The check above is an EXPECT, which carries on after a
    // failure; a failing ASSERT would leave the test with ',' still set.
    setDecimalSeparator('.');
}

TEST(IntegerWriting, EveryWrittenTextReadsBack) {
    for (int32_t v : {std::numeric_limits<int32_t>::min(), -65536, -1, 0, 1, 9, 10, 99, 65535,
                      std::numeric_limits<int32_t>::max()}) {
        EXPECT_EQ(readInteger(writeInteger(v)), v);
    }
}

struct IntReadCase {
    const char* name;
    const char* text;
    int32_t expected;
    friend void PrintTo(const IntReadCase& c, std::ostream* os) { *os << c.name; }
};

class IntegerReadingAcceptedTest : public ::testing::TestWithParam<IntReadCase> {};

TEST_P(IntegerReadingAcceptedTest, ReadsValue) {
    EXPECT_EQ(readInteger(GetParam().text), GetParam().expected);
}

// Leading blanks are skipped; then comes a decimal number with an optional sign, or a hexadecimal
// one behind $, 0x or x without a sign. Hexadecimal digits fill the 32 bits directly, so $FFFFFFFF
// is -1 and $80000000 the minimum, while the decimal 2147483648 is rejected as too large.
const IntReadCase kIntAccepted[] = {
    {"LeadingBlank", " 12", 12},
    {"ManyLeadingBlanks", "     12", 12},
    {"Plus", "+7", 7},
    {"LeadingZeros", "007", 7},
    {"ManyLeadingZeros", "0000000000000000000000000000007", 7},
    {"Zero", "0", 0},
    {"MinusZero", "-0", 0},
    {"Min", "-2147483648", std::numeric_limits<int32_t>::min()},
    {"Max", "2147483647", std::numeric_limits<int32_t>::max()},
    {"Dollar", "$10", 16},
    {"ZeroXLower", "0x10", 16},
    {"ZeroXUpper", "0X10", 16},
    {"XLower", "x1F", 31},
    {"XUpper", "X1f", 31},
    {"BlanksThenHex", "  $10", 16},
    {"HexAllOnes", "$FFFFFFFF", -1},
    {"HexSignBit", "$80000000", std::numeric_limits<int32_t>::min()},
    {"HexMax", "$7FFFFFFF", std::numeric_limits<int32_t>::max()},
    {"HexMixedCase", "0xdeadBEEF", static_cast<int32_t>(0xDEADBEEFu)},
    {"HexZero", "$0", 0},
    // Leading zeros do not count towards the eight hexadecimal digits.
    {"HexLeadingZerosAreFree", "$000000000000FFFFFFFF", -1},
};

INSTANTIATE_TEST_SUITE_P(IntegerReading, IntegerReadingAcceptedTest,
                         ::testing::ValuesIn(kIntAccepted),
                         [](const auto& info) { return std::string(info.param.name); });

struct IntRejectCase {
    const char* name;
    std::string_view text;
    friend void PrintTo(const IntRejectCase& c, std::ostream* os) { *os << c.name; }
};

class IntegerReadingRejectedTest : public ::testing::TestWithParam<IntRejectCase> {};

TEST_P(IntegerReadingRejectedTest, RaisesConvertErrorQuotingWholeText) {
    // The message quotes the text untrimmed, so the case "12 " expects the blank inside the quotes
    // as well.
    const std::string text(GetParam().text);
    EXPECT_TRUE(ThrowsExactly<EConvertError>([&] { readInteger(text); }, integerMessage(text)));
}

// 4294967303 is 2^32 + 7 and would read as 7 if just the low 32 bits were kept;
// 18446744073709551617 is 2^64 + 1 and would read as 1. The literal in NoBreakSpace is split
// because a hexadecimal escape takes in the hexadecimal digits that follow it, so the 12 would
// become part of the escape.
const IntRejectCase kIntRejected[] = {
    {"Empty", ""},
    {"Blank", " "},
    {"TrailingBlank", "12 "},
    {"MinusAlone", "-"},
    {"PlusAlone", "+"},
    {"DollarAlone", "$"},
    {"ZeroXAlone", "0x"},
    {"XAlone", "x"},
    {"AboveMax", "2147483648"},
    {"BelowMin", "-2147483649"},
    // Values that would wrap to small numbers in 32 or 64 bits.
    {"TwoTo32", "4294967296"},
    {"TwoTo32PlusSeven", "4294967303"},
    {"TwoTo64PlusOne", "18446744073709551617"},
    {"NineHexDigits", "$100000000"},
    {"NineHexDigitsAfterZeros", "$000123456789"},
    {"MinusBeforeDollar", "-$10"},
    {"MinusBeforeZeroX", "-0x10"},
    {"PlusBeforeDollar", "+$10"},
    {"SignAfterPrefix", "$-1"},
    {"BlankAfterPrefix", "$ 1"},
    {"BlankAfterSign", "- 5"},
    {"TrailingBlankAfterHex", "0x10 "},
    {"DecimalSeparator", "1.0"},
    {"TrailingLetter", "0a"},
    {"NotAHexDigit", "$1G"},
    {"DoubleSign", "+-5"},
    {"Exponent", "1e3"},
    {"DoubleZeroX", "00x10"},
    {"PrefixTwice", "0x$10"},
    {"DollarThenZeroX", "$0x10"},
    {"BinaryPrefix", "0b1"},
    {"LeadingTab", "\t12"},
    {"TrailingNewline", "12\n"},
    {"NoBreakSpace",
     "\xA0"
     "12"},
    {"FullwidthDigit", "\xEF\xBC\x91"},
};

INSTANTIATE_TEST_SUITE_P(IntegerReading, IntegerReadingRejectedTest,
                         ::testing::ValuesIn(kIntRejected),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(IntegerReading, EverySingleByteText) {
    // Counts in an int, as an 8-bit counter could not reach 256 and the loop would not end.
    for (int code = 0; code < 256; ++code) {
        const char ch = static_cast<char>(code);
        SCOPED_TRACE(code);
        if (ch >= '0' && ch <= '9') {
            EXPECT_EQ(readInteger(std::string(1, ch)), ch - '0');
        } else {
            EXPECT_THROW(readInteger(std::string(1, ch)), EConvertError);
        }
    }
}

TEST(IntegerReading, EmbeddedNulIsNotTheEnd) {
    // The length is passed along because a string_view made from the literal alone would stop at
    // the NUL and hold a valid "12".
    EXPECT_THROW(readInteger(std::string_view("12\0", 3)), EConvertError);
    // The literal is split because \0 followed directly by 0 would be one octal escape, leaving
    // three characters instead of four.
    EXPECT_THROW(readInteger(std::string_view("$1\0"
                                              "0",
                                              4)),
                 EConvertError);
}

}  // namespace
}  // namespace quovara::testing
