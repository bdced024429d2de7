// Number writing: general form with 15 significant digits, decided by the
// 16th digit of the value rounded to 18 digits.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core_test_support.h"
#include "number_text.h"

namespace quovara::testing {
namespace {

struct WriteCase {
    const char* name;
    Bits value;
    const char* text;
    friend void PrintTo(const WriteCase& c, std::ostream* os) { *os << c.name; }
};

class WriteTest : public ::testing::TestWithParam<WriteCase> {};

TEST_P(WriteTest, WritesExactText) {
    const WriteCase& c = GetParam();
    const std::string written = writeNumber(fromBits(c.value));
    EXPECT_EQ(written, c.text);
    EXPECT_LE(written.size(), 23u);
}

// Values are given as 80-bit patterns. A name starting with "Read" is the value
// that number reading gives for the text the name describes.
const WriteCase kWrites[] = {
    // Plain values.
    {"Whole", {0x4008, 0xE380000000000000ULL}, "910"},
    {"Thousand", {0x4008, 0xFA00000000000000ULL}, "1000"},
    {"OneFraction", {0x4009, 0xC010000000000000ULL}, "1536.5"},
    {"NegativeFraction", {0xC009, 0xC008000000000000ULL}, "-1536.25"},
    {"One", {0x3FFF, 0x8000000000000000ULL}, "1"},
    {"NegativeEight", {0xC002, 0x8000000000000000ULL}, "-8"},
    {"Half", {0x3FFE, 0x8000000000000000ULL}, "0.5"},
    {"NegativeHalf", {0xBFFE, 0x8000000000000000ULL}, "-0.5"},
    {"PointOne", {0x3FFB, 0xCCCCCCCCCCCCCCCDULL}, "0.1"},
    {"OneThird", {0x3FFD, 0xAAAAAAAAAAAAAAABULL}, "0.333333333333333"},
    {"TwoThirdsTimesThousand", {0x4008, 0xA6AAAAAAAAAAAAABULL}, "666.666666666667"},
    {"ReadTwelveThousandWithSeventeenDigits", {0x400C, 0xC0E6B731E29EB798ULL}, "12345.6789012346"},
    {"VideoBitrateExample", {0x4008, 0xD684BDA12F684BDAULL}, "858.074074074074"},
    {"FractionWithFifteenDigits", {0x402A, 0xB3A73CE2FF280000ULL}, "12345678901234.5"},
    // Fixed up to a decimal exponent of 14, scientific from 15.
    {"FifteenNines", {0x4030, 0xE35FA9319FFFC000ULL}, "999999999999999"},
    {"FifteenDigitInteger", {0x402D, 0xE0910C1BBEF20000ULL}, "123456789012345"},
    {"TenTo15", {0x4030, 0xE35FA931A0000000ULL}, "1E15"},
    {"SixteenDigitInteger", {0x4031, 0x8C5AA79157580000ULL}, "1.23456789012346E15"},
    {"SixteenNinesCarry", {0x4034, 0x8E1BC9BF03FFFC00ULL}, "1E16"},
    {"EighteenDigits", {0x4037, 0xDB4DA5D31879A700ULL}, "1.23456789012346E17"},
    {"TenTo18", {0x403A, 0xDE0B6B3A76400000ULL}, "1E18"},
    {"TwoTo63", {0x403E, 0x8000000000000000ULL}, "9.22337203685478E18"},
    {"TwoTo64", {0x403F, 0x8000000000000000ULL}, "1.84467440737096E19"},
    {"OnePointFiveE20", {0x4042, 0x821AB0D441498000ULL}, "1.5E20"},
    {"ReadTenTo4000", {0x73E6, 0xD1BA8323FE558C62ULL}, "1E4000"},
    // Fixed down to a decimal exponent of -4, scientific below.
    {"ReadTenToMinus3", {0x3FF5, 0x83126E978D4FDF3BULL}, "0.001"},
    {"ReadSmallFixedTwoZeros", {0x3FF5, 0xA1BE2B4959E62563ULL}, "0.001234"},
    {"ReadTenToMinus4", {0x3FF1, 0xD1B71758E219652CULL}, "0.0001"},
    {"ReadSmallFixed", {0x3FF2, 0x80F98FA376922D95ULL}, "0.000123"},
    {"ReadLongestFixedSmall", {0x3FF2, 0x81742DF0C05AD9DEULL}, "0.000123456789012345"},
    {"ReadJustBelowFixedThreshold", {0x3FF1, 0xD1B71758E2192A24ULL}, "9.99999999999999E-5"},
    {"ReadTenToMinus5", {0x3FEE, 0xA7C5AC471B478423ULL}, "1E-5"},
    {"ReadNegativeTenToMinus5", {0xBFEE, 0xA7C5AC471B478423ULL}, "-1E-5"},
    {"ReadTenToMinus6", {0x3FEB, 0x8637BD05AF6C69B6ULL}, "1E-6"},
    {"ReadScientificFraction", {0x3FEE, 0xFBA8826AA8EB4635ULL}, "1.5E-5"},
    {"ReadTenToMinus10", {0x3FDD, 0xDBE6FECEBDEDD5BFULL}, "1E-10"},
    // Around 1E-205 the first estimate of the decimal exponent is one too high.
    {"ReadTenToMinus205", {0x3D56, 0x806BD9714632DFF6ULL}, "1E-205"},
    {"ReadTenToMinus206", {0x3D52, 0xCD795BE870516656ULL}, "1E-206"},
    {"ReadSmallScientific", {0x3305, 0xC9CFDA4CFCED1E9BULL}, "1.5E-1000"},
    {"ReadSmallestNormalPowerOfTen", {0x0002, 0xBE5B66ECBCE0B7B1ULL}, "1E-4931"},
    // Rounding to 15 digits: the carry that bumps the exponent, in and across
    // the fixed/scientific thresholds.
    {"ReadFifteenFractionDigits", {0x4000, 0x8000000000005A12ULL}, "2.00000000000001"},
    {"ReadSixteenFractionDigits", {0x3FFB, 0xFCD6E9BA37B291C1ULL}, "0.123456789012346"},
    {"ReadCarryToTen", {0x4002, 0x9FFFFFFFFFFFFDC0ULL}, "10"},
    {"ReadNegativeCarryToTen", {0xC002, 0x9FFFFFFFFFFFFDC0ULL}, "-10"},
    {"ReadNoCarry", {0x4002, 0x9FFFFFFFFFFFE908ULL}, "9.99999999999999"},
    {"ReadCarryInFraction", {0x400F, 0xC34FFFFFFFFFFA81ULL}, "100000"},
    {"ReadCarryToTenTo15", {0x4030, 0xE35FA9319FFFE000ULL}, "1E15"},
    {"ReadJustBelowTenTo15", {0x4030, 0xE35FA9319FFFD99AULL}, "999999999999999"},
    // 9.999999999999995E-5: the carry makes the exponent -4 and the text fixed;
    // the exactly rounded value would stay 9.99999999999999E-5.
    {"ReadCarryMovesIntoFixedNotation", {0x3FF1, 0xD1B71758E21947A8ULL}, "0.0001"},
    // Only the 16th digit decides, and a 5 there rounds up even on an exact tie
    // (100000000000000.5 and 100000000000002.5 are exact).
    {"SixteenthDigitFiveRoundsUpFromTie", {0x402D, 0xB5E620F480010000ULL}, "100000000000001"},
    {"SixteenthDigitFiveNotTiesToEven", {0x402D, 0xB5E620F480050000ULL}, "100000000000003"},
    // Read from 1.000000000000004999: rounded to 18 digits it is
    // 100000000000000500, so the 16th digit is 5 although the exact value would
    // round down to 1.
    {"EighteenDigitRoundingMakesSixteenthFive",
     {0x3FFF, 0x800000000000B41CULL},
     "1.00000000000001"},
    {"ReadSixteenthDigitFourRoundsDown", {0x3FFF, 0x800000000000B08BULL}, "1"},
    // Two arbitrary values where the same effect changes the last digit.
    {"DigitCutDiffersFromExactLow", {0x1926, 0xBC462643B85B61C3ULL}, "2.65627815641824E-2994"},
    {"DigitCutDiffersFromExactHigh", {0x49AF, 0xBA6C4A6744BDA0F0ULL}, "5.22009964955416E746"},
    // The ends of the range.
    {"SmallestNormal", {0x0001, 0x8000000000000000ULL}, "3.36210314311209E-4932"},
    {"NegativeSmallestNormalLongestText",
     {0x8001, 0x8000000000000000ULL},
     "-3.36210314311209E-4932"},
    {"Largest", {0x7FFE, 0xFFFFFFFFFFFFFFFFULL}, "1.18973149535723E4932"},
    {"NegativeLargest", {0xFFFE, 0xFFFFFFFFFFFFFFFFULL}, "-1.18973149535723E4932"},
    // Zero and everything below the normal range is "0", never with a sign.
    {"Zero", kPlusZero, "0"},
    {"NegativeZero", kMinusZero, "0"},
    {"LargestDenormal", {0x0000, 0x7FFFFFFFFFFFFFFFULL}, "0"},
    {"SmallestDenormal", {0x0000, 0x0000000000000001ULL}, "0"},
    {"NegativeDenormal", {0x8000, 0x0000000000003039ULL}, "0"},
};

INSTANTIATE_TEST_SUITE_P(NumberWriting, WriteTest, ::testing::ValuesIn(kWrites),
                         [](const auto& info) { return std::string(info.param.name); });

// Samples spread over the whole exponent range (half of them within 2^+-200),
// to catch a wrong entry in the scaling tables or a wrong exponent estimate.
struct Sample {
    Bits value;
    const char* text;
};

const Sample kSamples[] = {
    {{0x4027, 0xBA6F875C2E84496EULL}, "1601470117981.03"},
    {{0x19A1, 0xB938451EE325FAA6ULL}, "2.77881759864129E-2957"},
    {{0x40A5, 0xC3E58844C2354E2BULL}, "1.43151608528556E50"},
    {{0x516E, 0xBC38D756D0055979ULL}, "4.61669458678593E1343"},
    {{0x400B, 0xBA4E6C3686FF0DE2ULL}, "5961.80283837763"},
    {{0x1BEC, 0x8B3890644F3D4E7BULL}, "1.05799758538307E-2780"},
    {{0x4040, 0xBB3A6A06131DB618ULL}, "5.39648488322592E19"},
    {{0x6EFE, 0xB070E38434D57084ULL}, "6.78058718320918E3621"},
    {{0x4026, 0xB5834F4CECB736D8ULL}, "779592092908.716"},
    {{0xD386, 0x88177ABD25FBAB1BULL}, "-7.50879152498667E1504"},
    {{0x4009, 0x8EF8E010FAACED22ULL}, "1143.77735184631"},
    {{0xD079, 0xF744001A6AA45FE0ULL}, "-1.07269310351693E1270"},
    {{0x40B3, 0xC34797C42393446AULL}, "2.33800943307074E54"},
    {{0xAA59, 0xCB2D34EA58655852ULL}, "-7.80598522341978E-1669"},
    {{0x4011, 0xD10323696A151044ULL}, "428057.106617967"},
    {{0xF3D9, 0xE82F860EDE282D59ULL}, "-1.35141218104732E3996"},
    {{0x3F4B, 0xB9A7FF57BFFA0775ULL}, "9.46455853279625E-55"},
    {{0x7C4C, 0xC245DC03DD8BA9D4ULL}, "1.51790744980256E4647"},
    {{0x3FDA, 0xF5D93C67C5BC543BULL}, "1.39748736934656E-11"},
    {{0xDA43, 0x9D1A8C836BC9E141ULL}, "-1.63933347221796E2024"},
    {{0xC085, 0xC7C64D559B509FBEULL}, "-3.39898898518002E40"},
    {{0xFF5F, 0xDD9F348076DA03A0ULL}, "-1.40945867360447E4884"},
    {{0x3FF3, 0x9871D7697E4BA594ULL}, "0.000290765177111705"},
    {{0x121A, 0xE3243C73430E07F5ULL}, "2.80328694380268E-3537"},
    {{0x3FE2, 0xB56211CCF0A737C3ULL}, "2.6394712638982E-9"},
    {{0x3B84, 0xAB790602DC79E8E8ULL}, "7.0077743892174E-346"},
    {{0x40C0, 0xA1CB664ADC769927ULL}, "1.58687612903431E58"},
    {{0x9A7D, 0xAFC3434B94BDCA5EULL}, "-4.4432269121987E-2891"},
    {{0xBF8F, 0xE65DDC49011AE8E6ULL}, "-3.46617199254756E-34"},
    {{0xDA18, 0xD9AC4F533C55DE74ULL}, "-2.58223518609894E2011"},
    {{0xBF9B, 0xC8C3FD37CD9201FFULL}, "-1.23731343115172E-30"},
    {{0x3B08, 0xC37CFBC79A094DEAULL}, "3.75652364363903E-383"},
};

TEST(NumberWriting, SamplesOverTheWholeRange) {
    for (const Sample& s : kSamples) {
        SCOPED_TRACE(s.text);
        const std::string written = writeNumber(fromBits(s.value));
        EXPECT_EQ(written, s.text);
        EXPECT_LE(written.size(), 23u);
    }
}

// Texts the program writes are numbers it reads back, and never carry a '+',
// a leading exponent zero or any separator but the decimal one.
TEST(NumberWriting, WrittenTextsHaveOnlyTheAllowedCharacters) {
    auto check = [](const std::string& t) {
        SCOPED_TRACE(t);
        EXPECT_EQ(t.find('+'), std::string::npos);
        EXPECT_EQ(t.find(','), std::string::npos);
        EXPECT_EQ(t.find(' '), std::string::npos);
        EXPECT_EQ(t.find("E0"), std::string::npos);
        EXPECT_EQ(t.find("E-0"), std::string::npos);
        EXPECT_NO_THROW(readNumber(t));
    };
    for (const WriteCase& c : kWrites) check(writeNumber(fromBits(c.value)));
    for (const Sample& s : kSamples) check(writeNumber(fromBits(s.value)));
}

TEST(NumberWriting, WholeInt64ValuesFromTheRoundingRule) {
    EXPECT_EQ(writeNumber(Extended::fromInt64(1234567890123456)), "1.23456789012346E15");
    EXPECT_EQ(writeNumber(Extended::fromInt64(999999999999999)), "999999999999999");
    EXPECT_EQ(writeNumber(Extended::fromInt64(0)), "0");
    EXPECT_EQ(writeNumber(Extended::fromInt64(-858)), "-858");
    EXPECT_EQ(writeNumber(Extended::fromInt64(INT64_MAX)), "9.22337203685478E18");
    EXPECT_EQ(writeNumber(Extended::fromInt64(INT64_MIN)), "-9.22337203685478E18");
}

TEST_F(CommaSeparatorTest, WritesCommaAsSeparator) {
    EXPECT_EQ(writeNumber(fromBits({0x4009, 0xC010000000000000ULL})), "1536,5");
    EXPECT_EQ(writeNumber(fromBits({0x3FF1, 0xD1B71758E219652CULL})), "0,0001");
    EXPECT_EQ(writeNumber(fromBits({0x4042, 0x821AB0D441498000ULL})), "1,5E20");
    EXPECT_EQ(writeNumber(fromBits({0x4008, 0xFA00000000000000ULL})), "1000");
    EXPECT_EQ(writeNumber(fromBits({0xBFEE, 0xA7C5AC471B478423ULL})), "-1E-5");
    EXPECT_EQ(writeNumber(fromBits({0x8001, 0x8000000000000000ULL})), "-3,36210314311209E-4932");
}

}  // namespace
}  // namespace quovara::testing
