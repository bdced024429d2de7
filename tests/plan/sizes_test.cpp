// Sizes of discs and files as exact byte counts: what a SIZE text reads as,
// why a text is refused, and the exact arithmetic on byte counts.
#include "sizes.h"

#include <gtest/gtest.h>

#include <string>

namespace quovara::plan {
namespace {

// --- Sizes -------------------------------------------------------------------

struct SizeCase {
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores, as GoogleTest demands.
    const char* name;
    const char* text;
    // Used both to read the text and to print the result, so a row with ',' expects a comma in its
    // bytes too: 0,1KiB gives 102,4.
    char separator;
    const char* bytes;  // the exact byte count as the field receives it
    // GoogleTest finds this by argument-dependent lookup and prints the row's name in a failure
    // instead of the struct's raw bytes.
    friend void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.name; }
};

class SizeTest : public ::testing::TestWithParam<SizeCase> {};

TEST_P(SizeTest, ReadsExactBytes) {
    const SizeCase& c = GetParam();
    // Compares text, not a floating-point number, so a lost digit or a trailing zero left in place
    // fails the row.
    EXPECT_EQ(readSize(c.text, c.separator).text(c.separator), c.bytes);
}

// The expected counts are the number times the unit, with no rounding: 4.37 x 1073741824 is
// 4692251770.88. ManyFractionDigits needs 22 significant digits, more than a double can hold, so a
// reading that went through floating point would fail there.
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

INSTANTIATE_TEST_SUITE_P(Sizes, SizeTest, ::testing::ValuesIn(kSizes),
                         [](const auto& info) { return std::string(info.param.name); });

struct RefusedSize {
    const char* name;
    const char* text;
    // Long messages are given only in part, so a row pins the words that set its refusal apart and
    // leaves the rest free to change.
    const char* message;  // a part of the message
    friend void PrintTo(const RefusedSize& c, std::ostream* os) { *os << c.name; }
};

class RefusedSizeTest : public ::testing::TestWithParam<RefusedSize> {};

TEST_P(RefusedSizeTest, SaysWhy) {
    const RefusedSize& c = GetParam();
    try {
        // Every refused row is read with '.', which is why 4,7GB is refused here though SizeTest
        // reads it with ','.
        readSize(c.text, '.');
        // Reached only when nothing was thrown. An exception of another type is not caught below,
        // and GoogleTest reports it as a failure.
        FAIL() << "read " << c.text;
    } catch (const SizeError& error) {
        // Searches the whole message, since some rows quote its start and others its middle.
        EXPECT_NE(error.message().find(c.message), std::string::npos) << error.message();
    }
}

// The last three rows lie just past or far past the limit of 2^63 - 1. Half a byte too much is
// already refused, so the limit is checked on the exact value and not on a rounded one.
// 10000000TiB is 10^7 x 2^40 bytes, and the message still prints that count in full.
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

// The prefix is the same as for the sizes that are read; the suite name after it keeps the full
// test names apart.
INSTANTIATE_TEST_SUITE_P(Sizes, RefusedSizeTest, ::testing::ValuesIn(kRefused),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ByteCount, SubtractsAcrossScalesExactly) {
    const ByteCount target = readSize("4.7GB", '.');
    const ByteCount subtitles = readSize("0.5MiB", '.');
    // 0.5MiB is 524288 bytes, and 4700000000 - 524288 = 4699475712.
    EXPECT_EQ((target - subtitles).text('.'), "4699475712");
    // 102.4 - 102.5: a difference may fall below zero and keeps its fraction, although reading
    // refuses a negative size.
    EXPECT_EQ((readSize("0.1KiB", '.') - readSize("102.5B", '.')).text('.'), "-0.1");
    EXPECT_TRUE(readSize("1kB", '.') < readSize("1KiB", '.'));
    // Equal counts written in different units are not less than each other, so the comparison goes
    // by bytes and is strict.
    EXPECT_FALSE(readSize("1000B", '.') < readSize("1kB", '.'));
}

}  // namespace
}  // namespace quovara::plan
