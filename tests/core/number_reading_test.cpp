// Number reading: which texts are numbers, their exact 80-bit values, and the
// conversion error for every text that is not one.
#include <gtest/gtest.h>

#include <cfenv>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core_test_support.h"
#include "number_text.h"

#if defined(_WIN32)
#include <windows.h>
#endif

namespace quovara::testing {
namespace {

struct ReadCase {
    const char* name;
    const char* text;
    Bits expected;
    friend void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }
};

class ReadAcceptedTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadAcceptedTest, ReadsExactValue) {
    const ReadCase& c = GetParam();
    EXPECT_EQ(bitsOf(readNumber(c.text)), c.expected) << "text: \"" << c.text << "\"";
}

// Expected patterns follow the reading algorithm step by step: every digit is
// accumulated as (value * 10) + d, each operation rounded to 64 bits, and the
// result is scaled by the three power-of-ten tables one rounded step at a time.
// Several rows differ in the last bit from the correctly rounded value on
// purpose (pi, e, 1E300, 1E1000, 1E33, 1E4000, the thirty-digit integer).
const ReadCase kAccepted[] = {
    // The forms of the grammar.
    {"BlanksSignFractionExponent", "  -12.5e1  ", {0xC005, 0xFA00000000000000ULL}},
    {"PlusSign", "+7", {0x4001, 0xE000000000000000ULL}},
    {"LeadingSeparator", ".5", {0x3FFE, 0x8000000000000000ULL}},
    {"TrailingSeparator", "5.", {0x4001, 0xA000000000000000ULL}},
    {"SeparatorAlone", ".", kPlusZero},
    {"MinusSeparatorIsNegativeZero", "-.", kMinusZero},
    {"SeparatorThenExponentLetter", ".e", kPlusZero},
    {"ExponentLetterWithoutDigits", "1E", {0x3FFF, 0x8000000000000000ULL}},
    {"ExponentPlusWithoutDigits", "1e+", {0x3FFF, 0x8000000000000000ULL}},
    {"ExponentMinusWithoutDigits", "1E-", {0x3FFF, 0x8000000000000000ULL}},
    {"LeadingZeros", "000000000000000000000000000001.5", {0x3FFF, 0xC000000000000000ULL}},
    // The exponent stops right after the digit that makes it 500 or more.
    {"ZeroWithHugeExponent", "0E4999", kPlusZero},
    {"ExponentStopsAfterFourthDigit", "1E4000", {0x73E6, 0xD1BA8323FE558C62ULL}},
    {"ExponentStopsAfterThirdDigit", "1E600", {0x47C8, 0x8EB39714297EFB27ULL}},
    {"Exponent501", "1e501", {0x467F, 0x9C0FDF9EE1341DA6ULL}},
    {"Exponent499", "1E499", {0x4678, 0xC7C265EA160544ACULL}},
    {"ExponentMinus499", "1E-499", {0x3985, 0xA40990A804D28120ULL}},
    {"ExponentLeadingZerosDoNotCount", "1E-0500", {0x3982, 0x833ADA2003DB9A80ULL}},
    {"ExponentManyLeadingZeros", "1e0000000000000000000000010", {0x4020, 0x9502F90000000000ULL}},
    {"ExponentLeadingZerosSmall", "1E0005", {0x400F, 0xC350000000000000ULL}},
    // Below the normal range: denormal or zero, never a failure.
    {"UnderflowReadsAsZero", "1E-4999", kPlusZero},
    {"NegativeUnderflowIsNegativeZero", "-1E-4999", kMinusZero},
    {"Denormal", "1E-4940", {0x0000, 0x0000000663278E62ULL}},
    {"NegativeDenormal", "-1E-4940", {0x8000, 0x0000000663278E62ULL}},
    {"DenormalWithFraction", "1.5E-4940", {0x0000, 0x0000000994BB5593ULL}},
    {"SmallestDenormal", "3.6E-4951", {0x0000, 0x0000000000000001ULL}},
    {"RoundsUpToSmallestDenormal", "1.9E-4951", {0x0000, 0x0000000000000001ULL}},
    {"RoundsDownToZero", "1.8E-4951", kPlusZero},
    {"FifteenDigitSmallestNormalIsDenormal",
     "3.36210314311209E-4932",
     {0x0000, 0x7FFFFFFFFFFFDA6DULL}},
    {"JustAboveSmallestNormal", "3.3621031431120935063E-4932", {0x0001, 0x8000000000000001ULL}},
    {"SmallNormal", "1E-4931", {0x0002, 0xBE5B66ECBCE0B7B1ULL}},
    // Near the top of the range.
    {"NearLargest", "1.18973149535723E4932", {0x7FFE, 0xFFFFFFFFFFFF9518ULL}},
    {"LargestFinite", "1.1897314953572317651E4932", {0x7FFE, 0xFFFFFFFFFFFFFFFFULL}},
    {"LargestFiniteOtherSplit", "0.11897314953572317651E4933", {0x7FFE, 0xFFFFFFFFFFFFFFFFULL}},
    {"TenTo4932", "1E4932", {0x7FFE, 0xD72CB2A95C7EF6CDULL}},
    {"TenTo4931", "1E4931", {0x7FFB, 0xAC23C22116CBF8A3ULL}},
    // Digit accumulation: exact up to 19 digits, then rounded at every step.
    {"PointOne", "0.1", {0x3FFB, 0xCCCCCCCCCCCCCCCDULL}},
    {"Int64MaxExact", "9223372036854775807", {0x403D, 0xFFFFFFFFFFFFFFFEULL}},
    {"Uint64MaxExact", "18446744073709551615", {0x403E, 0xFFFFFFFFFFFFFFFFULL}},
    {"TwentyDigitsRounded", "36893488147419103231", {0x4040, 0x8000000000000000ULL}},
    {"ThirtyDigitsRoundedEachStep",
     "123456789012345678901234567890",
     {0x405F, 0xC77487FB61B9F076ULL}},
    {"PiRoundedEachStep", "3.14159265358979323846264338327950288", {0x4000, 0xC90FDAA22168C236ULL}},
    {"EulerRoundedEachStep", "2.718281828459045235360287", {0x4000, 0xADF85458A2BB4A9AULL}},
    {"SixteenFractionDigits", "0.1234567890123455", {0x3FFB, 0xFCD6E9BA37B291C1ULL}},
    {"FifteenFractionDigits", "2.000000000000005", {0x4000, 0x8000000000005A12ULL}},
    // Scaling in rounded steps through the tables.
    {"TenTo300", "1E300", {0x43E3, 0xBF21E44003ACDD2CULL}},
    {"TenToMinus300", "1E-300", {0x3C1A, 0xAB70FE17C79AC6CBULL}},
    {"TenTo1000", "1E1000", {0x4CF8, 0xF38DB1F9DD3DAC06ULL}},
    {"TenTo33", "1E33", {0x406C, 0xC5371912364CE306ULL}},
    {"MixedExponent", "123.456E-300", {0x3C21, 0xA55AEEEDB832D997ULL}},
    {"LargeMixed", "9.87654321E2000", {0x59F6, 0x8F083CFA6139BB79ULL}},
    // Signed zeros.
    {"NegativeZero", "-0", kMinusZero},
    {"NegativeZeroWithFraction", "-0.000", kMinusZero},
    {"NegativeZeroWithExponent", "-0E5", kMinusZero},
    {"PositiveZeroWithBlanks", "  +0  ", kPlusZero},
};

INSTANTIATE_TEST_SUITE_P(NumberReading, ReadAcceptedTest, ::testing::ValuesIn(kAccepted),
                         [](const auto& info) { return std::string(info.param.name); });

struct RejectCase {
    const char* name;
    std::string_view text;
    friend void PrintTo(const RejectCase& c, std::ostream* os) { *os << c.name; }
};

class ReadRejectedTest : public ::testing::TestWithParam<RejectCase> {};

TEST_P(ReadRejectedTest, RaisesConvertErrorQuotingWholeText) {
    const std::string text(GetParam().text);
    EXPECT_TRUE(ThrowsExactly<EConvertError>([&] { readNumber(text); }, floatMessage(text)));
}

const RejectCase kRejected[] = {
    {"Empty", ""},
    {"OneBlank", " "},
    {"BlanksOnly", "     "},
    {"PlusAlone", "+"},
    {"MinusAlone", "-"},
    {"ExponentWithoutMantissa", "E5"},
    {"LoneExponentLetter", "e"},
    {"SignThenExponent", "-e5"},
    {"BlankAfterSign", "- 5"},
    {"BlankBeforeSign", " - 5"},
    {"BlankBeforeExponent", "1 E5"},
    {"BlankInsideExponent", "1e 5"},
    {"BlankBetweenDigits", "1 000"},
    {"CommaWhileSeparatorIsPoint", "1,5"},
    {"TwoSeparators", "1.5."},
    {"LetterAfterExponent", "1e5x"},
    {"HexPrefix", "0x10"},
    {"DollarHex", "$10"},
    {"Infinity", "INF"},
    {"LowerInfinity", "inf"},
    {"NotANumber", "NAN"},
    {"OtherExponentLetter", "1d5"},
    {"LeadingTab", "\t5"},
    {"TrailingTab", "5\t"},
    {"TrailingNewline", "5\n"},
    {"DoubleSign", "+-5"},
    {"DoubleMinus", "--5"},
    {"ExponentDoubleSign", "1e+-5"},
    {"TrailingSign", "5-"},
    {"FractionalExponent", "1.5e5.5"},
    {"TwoExponents", "1E5E5"},
    {"DoubledExponentLetter", "1ee5"},
    {"Underscore", "1_000"},
    {"Letters", "abc"},
    {"DigitsThenLetter", "12a"},
    {"BlanksAroundLetters", "  abc  "},
    // A digit left over by the 500 rule counts as a stray character.
    {"ExponentDigitLeftOver", "1E5000"},
    {"NegativeExponentDigitLeftOver", "1E-5000"},
    {"ExponentDigitLeftOverAfterZeros", "1E0005000"},
    {"ExponentFifthDigit", "1E40000"},
    // Overflow while reading is a conversion error, not an arithmetic failure.
    {"TwoE4932", "2E4932"},
    {"TenTo4999", "1E4999"},
    {"SlightlyAboveLargest", "1.2E4932"},
    {"LastDigitAboveLargest", "1.1897314953572317652E4932"},
    // Bytes outside the 7-bit range are never digits, blanks or separators.
    {"NoBreakSpaceBefore",
     "\xA0"
     "5"},
    {"NoBreakSpaceAfter", "5\xA0"},
    {"ArabicIndicDigitThree", "\xD9\xA3"},
    {"FullwidthDigitFive", "\xEF\xBC\x95"},
    {"ArabicDecimalSeparator",
     "1\xD9\xAB"
     "5"},
};

INSTANTIATE_TEST_SUITE_P(NumberReading, ReadRejectedTest, ::testing::ValuesIn(kRejected),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(NumberReading, MessageOfEmptyTextHasTwoApostrophes) {
    EXPECT_TRUE(ThrowsExactly<EConvertError>([] { readNumber(""); },
                                             "'' is not a valid floating point value"));
}

TEST(NumberReading, ConversionErrorIsCaughtAsException) {
    // The commands tell a conversion error from a floating-point failure by
    // kind, so the error must not be an EMathError.
    try {
        readNumber("2E4932");
        FAIL() << "no error";
    } catch (const EMathError&) {
        FAIL() << "overflow while reading surfaced as an arithmetic failure";
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), "'2E4932' is not a valid floating point value");
    }
}

// Overflow and underflow met while reading stay silent: no stopping condition
// is left flagged and the rounding mode is untouched.
TEST(NumberReading, LeavesNoStoppingFlagAndRoundingModeAlone) {
    constexpr int kStopping = FE_OVERFLOW | FE_INVALID | FE_DIVBYZERO;
    for (const char* text : {"2E4932", "1E4999", "1E-4999", "1E-4940", "0.1"}) {
        SCOPED_TRACE(text);
        std::feclearexcept(FE_ALL_EXCEPT);
        try {
            readNumber(text);
        } catch (const EConvertError&) {
        }
        const int flags = std::fetestexcept(kStopping);
        EXPECT_EQ(flags, 0);
        EXPECT_EQ(std::fegetround(), FE_TONEAREST);
    }
    std::feclearexcept(FE_ALL_EXCEPT);
}

TEST(NumberReading, ValueAfterFailedReadIsUnaffected) {
    EXPECT_THROW(readNumber("2E4932"), EConvertError);
    EXPECT_EQ(bitsOf(readNumber("0.1")), (Bits{0x3FFB, 0xCCCCCCCCCCCCCCCDULL}));
    EXPECT_EQ(bitsOf(readNumber("1E-4940")), (Bits{0x0000, 0x0000000663278E62ULL}));
}

// Every power of ten through each entry of the three scaling tables: the value
// read from "1E<k>" and the text written back from it.
struct PowerCase {
    int k;
    Bits bits;
    const char* written;
};

const PowerCase kPowers[] = {
    {1, {0x4002, 0xA000000000000000ULL}, "10"},
    {5, {0x400F, 0xC350000000000000ULL}, "100000"},
    {19, {0x403E, 0x8AC7230489E80000ULL}, "1E19"},
    {27, {0x4058, 0xCECB8F27F4200F3AULL}, "1E27"},
    {28, {0x405C, 0x813F3978F8940984ULL}, "1E28"},
    {31, {0x4065, 0xFC6F7C4045812296ULL}, "1E31"},
    {32, {0x4069, 0x9DC5ADA82B70B59EULL}, "1E32"},
    {63, {0x40D0, 0x9B934C3B330C8577ULL}, "1E63"},
    {64, {0x40D3, 0xC2781F49FFCFA6D5ULL}, "1E64"},
    {96, {0x413D, 0xEFB3AB16C59B14A3ULL}, "1E96"},
    {160, {0x4212, 0xB616A12B7FE617AAULL}, "1E160"},
    {320, {0x4426, 0x81842F29F2CCE376ULL}, "1E320"},
    {480, {0x4639, 0xB83ED8DC0795A262ULL}, "1E480"},
    {511, {0x46A0, 0xB5AE1A2551A5416BULL}, "1E511"},
    {512, {0x46A3, 0xE319A0AEA60E91C7ULL}, "1E512"},
    {1024, {0x4D48, 0xC976758681750C17ULL}, "1E1024"},
    {1536, {0x53ED, 0xB2B8353B3993A7E4ULL}, "1E1536"},
    {2048, {0x5A92, 0x9E8B3B5DC53D5DE5ULL}, "1E2048"},
    {2560, {0x6137, 0x8CA554C020A1F0A6ULL}, "1E2560"},
    {3072, {0x67DB, 0xF9895D25D88B5A8BULL}, "1E3072"},
    {3584, {0x6E80, 0xDD5DC8A2BF27F3F8ULL}, "1E3584"},
    {4096, {0x7525, 0xC46052028A20979BULL}, "1E4096"},
    {4608, {0x7BCA, 0xAE3511626ED559F0ULL}, "1E4608"},
    {4932, {0x7FFE, 0xD72CB2A95C7EF6CDULL}, "1E4932"},
    {-1, {0x3FFB, 0xCCCCCCCCCCCCCCCDULL}, "0.1"},
    {-5, {0x3FEE, 0xA7C5AC471B478423ULL}, "1E-5"},
    {-27, {0x3FA5, 0x9E74D1B791E07E48ULL}, "1E-27"},
    {-28, {0x3FA1, 0xFD87B5F28300CA0EULL}, "1E-28"},
    {-31, {0x3F98, 0x81CEB32C4B43FCF5ULL}, "1E-31"},
    {-32, {0x3F94, 0xCFB11EAD453994BAULL}, "1E-32"},
    {-33, {0x3F91, 0xA6274BBDD0FADD62ULL}, "1E-33"},
    {-480, {0x39C4, 0xB1D983B479007737ULL}, "1E-480"},
    {-511, {0x395D, 0xB45C69BF91ECC6A5ULL}, "1E-511"},
    {-512, {0x395A, 0x9049EE32DB23D21CULL}, "1E-512"},
    {-1000, {0x3305, 0x868A9188A89E1467ULL}, "1E-1000"},
    {-2047, {0x256F, 0x812CF41180A1DCB0ULL}, "1E-2047"},
    {-4608, {0x0433, 0xBC1905F3E898CCA3ULL}, "1E-4608"},
    {-4931, {0x0002, 0xBE5B66ECBCE0B7B1ULL}, "1E-4931"},
    {-4932, {0x0000, 0x261247C8F29357F0ULL}, "0"},
    {-4933, {0x0000, 0x03CEA0C74B752265ULL}, "0"},
    {-4940, {0x0000, 0x0000000663278E62ULL}, "0"},
    {-4950, {0x0000, 0x0000000000000003ULL}, "0"},
    {-4951, kPlusZero, "0"},
    {-4952, kPlusZero, "0"},
};

TEST(NumberReading, PowersOfTenThroughEveryScalingTable) {
    for (const PowerCase& c : kPowers) {
        const std::string text = "1E" + std::to_string(c.k);
        SCOPED_TRACE(text);
        const Extended v = readNumber(text);
        EXPECT_EQ(bitsOf(v), c.bits);
        EXPECT_EQ(writeNumber(v), c.written);
    }
}

// Every single byte as a whole text: only the ten digits and the separator are
// numbers; blanks, signs, letters, control characters and bytes above 127 are not.
TEST(NumberReading, EverySingleByteText) {
    for (int code = 0; code < 256; ++code) {
        const char ch = static_cast<char>(code);
        const std::string text(1, ch);
        SCOPED_TRACE(code);
        if (ch >= '0' && ch <= '9') {
            EXPECT_EQ(bitsOf(readNumber(text)), bitsOf(Extended::fromInt64(ch - '0')));
        } else if (ch == '.') {
            EXPECT_EQ(bitsOf(readNumber(text)), kPlusZero);
        } else {
            EXPECT_THROW(readNumber(text), EConvertError);
        }
    }
}

// The same byte placed before and after a valid number: only blanks (code 32)
// are skipped, no other byte is ignored.
TEST(NumberReading, EveryByteAroundANumber) {
    for (int code = 0; code < 256; ++code) {
        const char ch = static_cast<char>(code);
        if (ch == ' ' || (ch >= '0' && ch <= '9')) continue;
        SCOPED_TRACE(code);
        if (ch != '+' && ch != '-' && ch != '.') {
            EXPECT_THROW(readNumber(std::string(1, ch) + "12"), EConvertError);
        }
        if (ch != '.' && ch != 'e' && ch != 'E') {
            EXPECT_THROW(readNumber("12" + std::string(1, ch)), EConvertError);
        }
    }
}

TEST(NumberReading, EmbeddedNulIsNotTheEnd) {
    EXPECT_THROW(readNumber(std::string_view("5\0", 2)), EConvertError);
    EXPECT_THROW(readNumber(std::string_view("\0"
                                             "5",
                                             2)),
                 EConvertError);
    EXPECT_THROW(readNumber(std::string_view("1.5\0"
                                             "7",
                                             5)),
                 EConvertError);
}

// With ',' as the separator the point becomes a stray character.
TEST_F(CommaSeparatorTest, ReadsCommaAndRejectsPoint) {
    EXPECT_EQ(bitsOf(readNumber("1,5")), (Bits{0x3FFF, 0xC000000000000000ULL}));
    EXPECT_EQ(bitsOf(readNumber("1,000")), (Bits{0x3FFF, 0x8000000000000000ULL}));
    EXPECT_EQ(bitsOf(readNumber(",")), kPlusZero);
    EXPECT_EQ(bitsOf(readNumber("-,5")), (Bits{0xBFFE, 0x8000000000000000ULL}));
    EXPECT_EQ(bitsOf(readNumber(" 1,5E3 ")), (Bits{0x4009, 0xBB80000000000000ULL}));
    EXPECT_EQ(bitsOf(readNumber("0,1")), (Bits{0x3FFB, 0xCCCCCCCCCCCCCCCDULL}));
    EXPECT_TRUE(ThrowsExactly<EConvertError>([] { readNumber("1.5"); }, floatMessage("1.5")));
    EXPECT_TRUE(ThrowsExactly<EConvertError>([] { readNumber("."); }, floatMessage(".")));
    EXPECT_TRUE(ThrowsExactly<EConvertError>([] { readNumber("1,5,"); }, floatMessage("1,5,")));
}

TEST_F(CommaSeparatorTest, SeparatorCanBeChangedBackAtAnyTime) {
    EXPECT_EQ(decimalSeparator(), ',');
    setDecimalSeparator('.');
    EXPECT_EQ(decimalSeparator(), '.');
    EXPECT_EQ(bitsOf(readNumber("1.5")), (Bits{0x3FFF, 0xC000000000000000ULL}));
    EXPECT_THROW(readNumber("1,5"), EConvertError);
}

TEST(DecimalSeparator, IsPointUntilSet) { EXPECT_EQ(decimalSeparator(), '.'); }

struct LocaleTextCase {
    const char* name;
    std::string_view localeText;
    char expected;
    friend void PrintTo(const LocaleTextCase& c, std::ostream* os) { *os << c.name; }
};

class SeparatorFromLocaleTextTest : public ::testing::TestWithParam<LocaleTextCase> {
protected:
    void TearDown() override { setDecimalSeparator('.'); }
};

TEST_P(SeparatorFromLocaleTextTest, TakesTheOnlyCharacterOrFallsBackToPoint) {
    setDecimalSeparator('#');  // something neither case yields, to see the change
    setDecimalSeparatorFromLocaleText(GetParam().localeText);
    EXPECT_EQ(decimalSeparator(), GetParam().expected);
}

const LocaleTextCase kLocaleTexts[] = {
    {"Comma", ",", ','},
    {"Point", ".", '.'},
    {"Empty", "", '.'},
    {"TwoCharacters", ",,", '.'},
    // A separator that needs two bytes in UTF-8 is longer than one character.
    {"ArabicDecimalSeparatorInUtf8", "\xD9\xAB", '.'},
};

INSTANTIATE_TEST_SUITE_P(DecimalSeparator, SeparatorFromLocaleTextTest,
                         ::testing::ValuesIn(kLocaleTexts),
                         [](const auto& info) { return std::string(info.param.name); });

#if !defined(_WIN32)
// Reading the user's locale afresh: the C and POSIX locales have '.', and a
// locale that cannot be loaded falls back to '.'.
class SeparatorFromUserLocaleTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
            const char* value = std::getenv(name);
            saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
        }
        setDecimalSeparator(',');
    }
    void TearDown() override {
        for (const auto& [name, value] : saved_) {
            if (value) {
                setenv(name, value->c_str(), 1);
            } else {
                unsetenv(name);
            }
        }
        setDecimalSeparator('.');
    }

private:
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

TEST_F(SeparatorFromUserLocaleTest, CLocaleGivesPoint) {
    setenv("LC_ALL", "C", 1);
    loadDecimalSeparatorFromUserLocale();
    EXPECT_EQ(decimalSeparator(), '.');
}

TEST_F(SeparatorFromUserLocaleTest, UnknownLocaleGivesPoint) {
    setenv("LC_ALL", "xx_NOWHERE.NOCHARSET", 1);
    setenv("LC_NUMERIC", "xx_NOWHERE.NOCHARSET", 1);
    setenv("LANG", "xx_NOWHERE.NOCHARSET", 1);
    loadDecimalSeparatorFromUserLocale();
    EXPECT_EQ(decimalSeparator(), '.');
}

#else
// Reading the user's Region settings afresh: the decimal symbol the user
// chose, '.' when it is longer than one character. Changes the symbol of the
// user running the tests and puts it back afterwards.
class SeparatorFromRegionSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_GT(GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, saved_, 8), 0);
        setDecimalSeparator('#');
    }
    void TearDown() override {
        SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, saved_);
        setDecimalSeparator('.');
    }
    static void choose(const wchar_t* symbol) {
        ASSERT_TRUE(SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, symbol));
    }

private:
    wchar_t saved_[8] = {};
};

TEST_F(SeparatorFromRegionSettingsTest, ChosenSymbolIsUsed) {
    for (const auto& [symbol, expected] : {std::pair{L",", ','}, {L".", '.'}, {L"'", '\''}}) {
        choose(symbol);
        loadDecimalSeparatorFromUserLocale();
        EXPECT_EQ(decimalSeparator(), expected);
    }
}

TEST_F(SeparatorFromRegionSettingsTest, LongerOrNonAsciiSymbolGivesPoint) {
    for (const wchar_t* symbol : {L",,", L"\u066B"}) {
        choose(symbol);
        loadDecimalSeparatorFromUserLocale();
        EXPECT_EQ(decimalSeparator(), '.');
    }
}

TEST_F(SeparatorFromRegionSettingsTest, CommaReadsAndWrites) {
    choose(L",");
    loadDecimalSeparatorFromUserLocale();
    EXPECT_EQ(writeNumber(readNumber("1536,5")), "1536,5");
}
#endif

}  // namespace
}  // namespace quovara::testing
