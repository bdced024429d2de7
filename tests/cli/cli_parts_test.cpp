// The exact pieces of quovara-cli's planning options: sizes to bytes,
// bitrates in encoders' terms, and the JSON text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "encoder_terms.h"
#include "errors.h"
#include "json_text.h"
#include "number_text.h"
#include "sizes.h"

namespace quovara::cli {
namespace {

// --- Sizes -------------------------------------------------------------------

struct SizeCase {
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char* name;
    const char* text;
    // Serves both ways: the text is read with it and the byte count is written with it, so
    // "0,1KiB" comes back as "102,4".
    char separator;
    const char* bytes;  // the exact byte count as the field receives it
    // GoogleTest finds this friend by argument lookup and prints the case's name in place of a
    // dump of the struct's raw bytes.
    friend void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.name; }
};

class SizeTest : public ::testing::TestWithParam<SizeCase> {};

// Compares the written count as text, so a lost fraction digit or a leftover trailing zero fails
// the test just as a wrong value does.
TEST_P(SizeTest, ReadsExactBytes) {
    const SizeCase& c = GetParam();
    EXPECT_EQ(readSize(c.text, c.separator).text(c.separator), c.bytes);
}

// Decimal units multiply by powers of 1000, binary ones by powers of 1024: 4.37GiB is 4.37 x
// 1073741824 = 4692251770.88. ManyFractionDigits needs 22 significant digits, more than a 64-bit
// significand can hold, so the count can't pass through floating point. LargestExactByFraction
// reaches 2^63 - 1 through 18 fraction digits and a factor of 10^12, which shows that the limit
// applies to the product and not to the digits typed.
const SizeCase kSizes[] = {
    {"Bytes", "4700372992B", '.', "4700372992"},
    {"Kilobytes", "1kB", '.', "1000"},
    {"Megabytes", "700MB", '.', "700000000"},
    {"Gigabytes", "4.7GB", '.', "4700000000"},
    {"Terabytes", "1.5TB", '.', "1500000000000"},
    {"Kibibytes", "1KiB", '.', "1024"},
    {"Mebibytes", "700MiB", '.', "734003200"},
    {"Gibibytes", "4.37GiB", '.', "4692251770.88"},  // a fraction of a byte stays exact
    {"Tebibytes", "1TiB", '.', "1099511627776"},
    {"FractionOfAByte", "0.1KiB", '.', "102.4"},
    {"ManyFractionDigits", "1.000000000000000000001GB", '.', "1000000000.000000000001"},
    {"TrailingZerosDropped", "2.500MB", '.', "2500000"},
    {"SeparatorLast", "5.GB", '.', "5000000000"},
    {"SeparatorFirst", ".5kB", '.', "500"},
    {"LeadingZeros", "007MB", '.', "7000000"},
    {"Zero", "0B", '.', "0"},
    {"BlankBeforeUnit", "4.7 GB", '.', "4700000000"},
    {"CommaSeparator", "4,7GB", ',', "4700000000"},
    {"CommaInFraction", "0,1KiB", ',', "102,4"},
    // The largest count the field holds as an exact integer, 2^63 - 1.
    {"LargestExact", "9223372036854775807B", '.', "9223372036854775807"},
    {"LargestExactByFraction", "9223372.036854775807TB", '.', "9223372036854775807"},
    // Media: every disc of the kind holds this many bytes.
    {"Cd74", "cd74", '.', "681984000"},
    {"Cd80", "cd80", '.', "737280000"},
    {"Dvd5", "dvd5", '.', "4700372992"},
    {"Dvd9", "dvd9", '.', "8543666176"},
    {"Bd25", "bd25", '.', "25025314816"},
    {"Bd50BeyondTwoTo32", "bd50", '.', "50050629632"},
    {"MediumNameInCapitals", "DVD5", '.', "4700372992"},
};

// The lambda names each test after its row, as in Sizes/SizeTest.ReadsExactBytes/Bytes; without it
// the tests would be numbered, and their names would shift whenever a row is inserted.
INSTANTIATE_TEST_SUITE_P(Sizes, SizeTest, ::testing::ValuesIn(kSizes),
                         [](const auto& info) { return std::string(info.param.name); });

// Has no separator of its own: these cases are read with '.', which is why "4,7GB" belongs here
// while the same text with ',' is a good size above.
struct RefusedSize {
    const char* name;
    const char* text;
    const char* message;  // a part of the message
    friend void PrintTo(const RefusedSize& c, std::ostream* os) { *os << c.name; }
};

class RefusedSizeTest : public ::testing::TestWithParam<RefusedSize> {};

// Checks that the refusal explains itself: the message must contain the row's part, wherever it
// stands.
TEST_P(RefusedSizeTest, SaysWhy) {
    const RefusedSize& c = GetParam();
    try {
        readSize(c.text, '.');
        // FAIL records the failure and returns from the test, so a size that is read by mistake
        // can't pass by skipping the handler.
        FAIL() << "read " << c.text;
    } catch (const SizeError& error) {
        // Prints the whole message on a mismatch, since the row holds only a part of it.
        EXPECT_NE(error.message().find(c.message), std::string::npos) << error.message();
    }
}

// The bare letters K, M, G and T are refused in either case, and so is "KB", because each could
// mean powers of 1000 or of 1024; the message offers both spellings with their byte counts. The
// number ends at the first character that can't belong to it and the rest is the unit, so "1E3MB"
// has the unit 'E3MB' and "1MB " the unit 'MB '. The upper limit is tested on the exact value
// before any rounding: half a byte above 2^63 - 1 is already too much. HugeUnit is 10^7 x
// 1099511627776 bytes.
const RefusedSize kRefused[] = {
    {"BareK", "700K", "'700K' is ambiguous: 'K' counts in powers of 1000 to some and of 1024"},
    {"BareM", "700M", "write MB (1000000 bytes) or MiB (1048576 bytes)"},
    {"BareG", "4.7G", "write GB (1000000000 bytes) or GiB (1073741824 bytes)"},
    {"BareT", "1T", "write TB (1000000000000 bytes) or TiB (1099511627776 bytes)"},
    {"LowerCaseK", "700k", "is ambiguous"},
    {"CapitalKB", "700KB", "write kB (1000 bytes) or KiB (1024 bytes)"},
    {"NoUnit", "4700", "'4700' has no unit: write B, kB, MB, GB, TB (powers of 1000)"},
    {"UnknownUnit", "4.7Gb", "'4.7Gb' has an unknown unit 'Gb'"},
    {"UnitCaseMatters", "4.7gib", "has an unknown unit 'gib'"},
    {"Negative", "-1MB", "'-1MB' is negative"},
    {"Plus", "+1MB", "'+1MB' is not a size"},
    {"Empty", "", "'' is not a size"},
    {"SeparatorAlone", ".MB", "'.MB' is not a size"},
    {"CommaUnderPoint", "4,7GB", "is not a size: write a number (decimal separator '.')"},
    {"TwoSeparators", "4.7.1GB", "'4.7.1GB' is not a size"},
    {"Exponent", "1E3MB", "has an unknown unit 'E3MB'"},
    {"LeadingBlank", " 1MB", "is not a size"},
    {"TrailingBlank", "1MB ", "has an unknown unit 'MB '"},
    {"UnknownMedium", "dvd10", "'dvd10' is not a medium known here: cd74 681984000, cd80"},
    {"TwoTo63", "9223372036854775808B", "more than the disk-space field holds exactly"},
    {"JustAboveLargest", "9223372036854775807.5B", "9223372036854775807.5 bytes, more than"},
    {"HugeUnit", "10000000TiB", "10995116277760000000 bytes, more than"},
};

INSTANTIATE_TEST_SUITE_P(Sizes, RefusedSizeTest, ::testing::ValuesIn(kRefused),
                         [](const auto& info) { return std::string(info.param.name); });

// Sums and comparisons must work between counts read in different units and with different numbers
// of fraction digits.
TEST(ByteCount, SubtractsAcrossScalesExactly) {
    const ByteCount target = readSize("4.7GB", '.');
    const ByteCount subtitles = readSize("0.5MiB", '.');
    // 4700000000 - 524288 = 4699475712.
    EXPECT_EQ((target - subtitles).text('.'), "4699475712");
    // 102.4 - 102.5: a difference may go below zero and keep its fraction, although readSize
    // itself refuses a negative size.
    EXPECT_EQ((readSize("0.1KiB", '.') - readSize("102.5B", '.')).text('.'), "-0.1");
    EXPECT_TRUE(readSize("1kB", '.') < readSize("1KiB", '.'));
    // Both sides are 1000 bytes, so a strict comparison must say no however the amounts were
    // written.
    EXPECT_FALSE(readSize("1000B", '.') < readSize("1kB", '.'));
}

// --- Encoder terms -------------------------------------------------------------

struct RateCase {
    const char* name;
    // Kept as text so that each case goes through readNumber and gets its full 64-bit precision; a
    // double literal would already have rounded the cases next to a tie.
    const char* kbit;  // the field's text
    // The field's kbit counts 1024 bits, so this is the field's value x 1024.
    int64_t bitsPerSecond;
    // Counts 1000 bits per kilobit, so this is the field's value x 1.024.
    int64_t decimalKilobits;
    friend void PrintTo(const RateCase& c, std::ostream* os) { *os << c.name; }
};

class RateTest : public ::testing::TestWithParam<RateCase> {};

// Both results must come straight from the unrounded field value. JustAboveTie shows the
// difference: its bits round to 500, and taking the kilobits from those would give 0.5 and then 0,
// while the value itself lies above the tie and gives 1.
TEST_P(RateTest, ConvertsWithOneRounding) {
    const RateCase& c = GetParam();
    const Extended kbit = readNumber(c.kbit);
    EXPECT_EQ(bitsPerSecond(kbit), c.bitsPerSecond);
    EXPECT_EQ(decimalKilobits(kbit), c.decimalKilobits);
}

// Hand-computed: bits = kbit x 1024 rounded, kbits = kbit x 1.024 rounded,
// both to the nearest whole number with ties to even.
const RateCase kRates[] = {
    {"Whole", "858", 878592, 879},                         // 878.592
    {"Sound", "128", 131072, 131},                         // 131.072
    {"NotRoundedField", "858.074074074074", 878668, 879},  // 878.66785...
    {"ExactThousands", "1953.125", 2000000, 2000},         // 2000 exactly
    {"HalfBitRoundsToEven", "0.0009765625", 1, 0},         // 1 bit; 0.001 kbit
    {"ThreeHalfBits", "0.00146484375", 2, 0},              // 1.5 bits -> 2
    {"FiveHalfBits", "0.00244140625", 2, 0},               // 2.5 bits -> 2
    // kbit x 1.024 exactly halfway: 0.5 goes down to 0, 1.5 up to 2, 2.5 to 2.
    {"TieDownToEven", "0.48828125", 500, 0},
    {"TieUpToEven", "1.46484375", 1500, 2},
    {"TieTwoAndAHalf", "2.44140625", 2500, 2},
    // Just beyond and before a tie, by far less than a double can hold: a
    // computation in 53-bit doubles sees the tie itself and goes to 0.
    {"JustAboveTie", "0.488281250000000001", 500, 1},
    {"JustBelowTie", "1.464843749999999999", 1500, 1},
    {"Negative", "-858", -878592, -879},
    {"NegativeTie", "-0.48828125", -500, 0},
    {"NegativeTieToEvenDown", "-1.46484375", -1500, -2},
    {"Zero", "0", 0, 0},
    // Reads as 2^53 - 1/1024: exactly 2^63 - 1 bits per second.
    {"LargestBits", "9007199254740991.999", 9223372036854775807, 9223372036854776},
};

INSTANTIATE_TEST_SUITE_P(Encoders, RateTest, ::testing::ValuesIn(kRates),
                         [](const auto& info) { return std::string(info.param.name); });

// The first input is the smallest whole one whose bits no longer fit a signed 64-bit integer,
// whose largest value is 2^63 - 1.
TEST(EncoderRates, BeyondSixtyFourBitsFailsAsTheRoundingRuleDoes) {
    const Extended tooMany = readNumber("9007199254740992");  // x 1024 = 2^63
    EXPECT_THROW(bitsPerSecond(tooMany), EInvalidOp);
    // The kilobits of this rate, about 9.2E15, would fit in 64 bits, yet the conversion is
    // expected to stop at the same rate as bitsPerSecond.
    EXPECT_THROW(decimalKilobits(tooMany), EInvalidOp);
    // 1E4930 can be read, and times 1.024 it would still be in range; times 1024 it passes the
    // largest extended value, about 1.19E4932. The error is therefore an overflow and not the
    // invalid operation of the rounding.
    EXPECT_THROW(decimalKilobits(readNumber("1E4930")), EOverflow);
}

struct TermsCase {
    const char* name;
    Encoder encoder;
    // One text per sound track, in track order; the number of tracks changes the form of the
    // arguments as well as their values.
    std::vector<const char*> sounds;
    const char* arguments;
    friend void PrintTo(const TermsCase& c, std::ostream* os) { *os << c.name; }
};

class TermsTest : public ::testing::TestWithParam<TermsCase> {};

// The picture's rate is fixed at 858 kbit, so every row shows it as 878592 bits or 879 decimal
// kilobits and only the encoder and the sounds vary.
TEST_P(TermsTest, PrintsPasteableArguments) {
    const TermsCase& c = GetParam();
    std::vector<Extended> sounds;
    for (const char* sound : c.sounds) sounds.push_back(readNumber(sound));
    EXPECT_EQ(encoderTerms(c.encoder, readNumber("858"), sounds).arguments, c.arguments);
}

// Ffmpeg takes bits per second, the other two take decimal kilobits: 437.5 x 1024 = 448000 bits,
// which is 448 kilobits. A single sound gets the plain -b:a; with several, each gets its stream
// index, counted from 0. HandBrake lists its tracks after one --ab, separated by commas, and X264
// gets no sound arguments even when a sound is given.
const TermsCase kTerms[] = {
    {"FfmpegOneSound", Encoder::Ffmpeg, {"128"}, "-b:v 878592 -b:a 131072"},
    {"FfmpegPerTrack",
     Encoder::Ffmpeg,
     {"437.5", "187.5"},
     "-b:v 878592 -b:a:0 448000 -b:a:1 192000"},
    {"X264PictureOnly", Encoder::X264, {"128"}, "--bitrate 879"},
    {"HandBrakeOneSound", Encoder::HandBrake, {"128"}, "--vb 879 --ab 131"},
    {"HandBrakeTrackList", Encoder::HandBrake, {"437.5", "187.5"}, "--vb 879 --ab 448,192"},
};

INSTANTIATE_TEST_SUITE_P(Encoders, TermsTest, ::testing::ValuesIn(kTerms),
                         [](const auto& info) { return std::string(info.param.name); });

// The separator may change how numbers are read, but a comma or a digit group in the arguments
// would break a pasted command line.
TEST(EncoderTerms, DoNotFollowTheDecimalSeparator) {
    // Needed for "858,5" to be read as 858.5, which makes 858.5 x 1024 = 879104 bits.
    setDecimalSeparator(',');
    const EncoderTerms terms =
        encoderTerms(Encoder::Ffmpeg, readNumber("858,5"), {readNumber("1E3")});
    // The setting outlives this test, so it goes back to '.' as soon as the terms are built; later
    // cases read numbers such as "437.5".
    setDecimalSeparator('.');
    EXPECT_EQ(terms.arguments, "-b:v 879104 -b:a 1024000");
}

// --- JSON text -----------------------------------------------------------------

struct JsonCase {
    const char* name;
    // A std::string and not a char pointer, because a case may contain a NUL byte.
    std::string bytes;
    std::string json;
    friend void PrintTo(const JsonCase& c, std::ostream* os) { *os << c.name; }
};

class JsonStringTest : public ::testing::TestWithParam<JsonCase> {};

TEST_P(JsonStringTest, IsValidJson) { EXPECT_EQ(jsonString(GetParam().bytes), GetParam().json); }

const JsonCase kJsonStrings[] = {
    {"Plain", "858.074074074074", "\"858.074074074074\""},
    {"Empty", "", "\"\""},
    {"QuoteAndBackslash", "a\"b\\c", "\"a\\\"b\\\\c\""},
    {"Controls", std::string("\n\t\r\x01\x1f", 5), "\"\\n\\t\\r\\u0001\\u001f\""},
    {"Nul", std::string("1\0002", 3), "\"1\\u00002\""},
    {"Delete", "\x7f", "\"\x7f\""},
    {"TwoByteUtf8", "\xc3\xa9", "\"\xc3\xa9\""},
    {"ThreeByteUtf8", "\xe2\x82\xac", "\"\xe2\x82\xac\""},
    {"FourByteUtf8", "\xf0\x9f\x8e\xac", "\"\xf0\x9f\x8e\xac\""},
    {"Latin1Byte", "caf\xe9", "\"caf\xef\xbf\xbd\""},
    {"LoneContinuation", "\x80", "\"\xef\xbf\xbd\""},
    {"OverlongSlash", "\xc0\xaf", "\"\xef\xbf\xbd\xef\xbf\xbd\""},
    {"OverlongThreeBytes", "\xe0\x80\xaf", "\"\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\""},
    {"Surrogate", "\xed\xa0\x80", "\"\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\""},
    {"BeyondUnicode", "\xf4\x90\x80\x80", "\"\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\""},
    {"Truncated", "\xe2\x82", "\"\xef\xbf\xbd\xef\xbf\xbd\""},
};

INSTANTIATE_TEST_SUITE_P(Json, JsonStringTest, ::testing::ValuesIn(kJsonStrings),
                         [](const auto& info) { return std::string(info.param.name); });

// Members must appear in the order of the add calls, since the whole text is compared as one
// string.
TEST(JsonObject, KeepsMembersInOrder) {
    JsonObject inner;
    // Each add call returns the object, so calls can be chained. An empty list is still written,
    // as [], and not left out or turned into null.
    inner.addIntegers("sound", {448000, 192000}).addIntegers("none", {});
    JsonObject object;
    object.addInteger("status", 0)
        .addNull("error")
        .addBool("Round", true)
        .addObject("encoder", inner);
    // The nested object appears as JSON and not as a quoted string, and there are no blanks
    // between the parts.
    EXPECT_EQ(object.text(),
              "{\"status\":0,\"error\":null,\"Round\":true,"
              "\"encoder\":{\"sound\":[448000,192000],\"none\":[]}}");
}

}  // namespace
}  // namespace quovara::cli
