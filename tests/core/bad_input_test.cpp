// Enormous and odd texts: each is read or rejected, never a crash, and a
// rejection still quotes the whole text.
#include <gtest/gtest.h>

#include <string>

#include "commands.h"
#include "core_test_support.h"
#include "number_text.h"

namespace quovara::testing {
namespace {

constexpr size_t kMegabyte = 1 << 20;

const std::string& megabyteOf(char ch) {
    static std::string texts[256];
    std::string& t = texts[static_cast<unsigned char>(ch)];
    if (t.empty()) t.assign(kMegabyte, ch);
    return t;
}

TEST(EnormousNumberText, MegabyteOfDigitsOverflowsAndIsRejected) {
    const std::string text = megabyteOf('1');
    EXPECT_TRUE(ThrowsExactly<EConvertError>([&] { readNumber(text); }, floatMessage(text)));
}

// A NUL byte inside a text must not cut the quoted text short in the message.
TEST(OddNumberText, NulByteIsQuotedWhole) {
    const std::string text(
        "12\0"
        "34",
        5);
    EXPECT_TRUE(ThrowsExactly<EConvertError>([&] { readNumber(text); }, floatMessage(text)));
    EXPECT_TRUE(ThrowsExactly<EConvertError>([&] { readInteger(text); },
                                             "'" + text + "' is not a valid integer value"));
}

TEST(EnormousNumberText, MegabyteOfZerosIsZero) {
    EXPECT_EQ(bitsOf(readNumber(megabyteOf('0'))), kPlusZero);
    EXPECT_EQ(bitsOf(readNumber(megabyteOf('0') + "7")), bitsOf(Extended::fromInt64(7)));
}

TEST(EnormousNumberText, MegabyteOfBlanksIsRejected) {
    const std::string text = megabyteOf(' ');
    EXPECT_TRUE(ThrowsExactly<EConvertError>([&] { readNumber(text); }, floatMessage(text)));
}

TEST(EnormousNumberText, NumberBetweenMegabytesOfBlanks) {
    EXPECT_EQ(bitsOf(readNumber(megabyteOf(' ') + "-5" + megabyteOf(' '))),
              bitsOf(Extended::fromInt64(-5)));
}

// Leading zeros of a fraction add to the scale, not to the value: past 5120
// of them the value is zero, whatever digits follow.
TEST(EnormousNumberText, MegabyteOfZerosAfterTheSeparator) {
    EXPECT_EQ(bitsOf(readNumber("0." + megabyteOf('0'))), kPlusZero);
    EXPECT_EQ(bitsOf(readNumber("." + megabyteOf('0') + "1")), kPlusZero);
    EXPECT_EQ(bitsOf(readNumber("-0." + megabyteOf('0') + "123E4999")), kMinusZero);
}

// Every fraction digit is accumulated into the value, so a non-zero integer
// part followed by thousands of fraction zeros overflows while reading.
TEST(EnormousNumberText, FractionDigitsCountTowardsOverflow) {
    const std::string text = "1." + megabyteOf('0');
    EXPECT_TRUE(ThrowsExactly<EConvertError>([&] { readNumber(text); }, floatMessage(text)));
    // Overflowed digits are rejected even where the scale alone would give zero.
    EXPECT_THROW(readNumber(std::string(5000, '9') + "." + std::string(6000, '0')), EConvertError);
}

TEST(EnormousNumberText, ExponentFollowedByMegabyteOfDigits) {
    EXPECT_EQ(bitsOf(readNumber("1e" + megabyteOf('0'))), bitsOf(Extended::fromInt64(1)));
    EXPECT_EQ(bitsOf(readNumber("1e" + megabyteOf('0') + "5")),
              bitsOf(Extended::fromInt64(100000)));
    EXPECT_EQ(bitsOf(readNumber("1e-" + megabyteOf('0') + "3")),
              (Bits{0x3FF5, 0x83126E978D4FDF3BULL}));
    const std::string ones = "1e" + megabyteOf('1');
    EXPECT_TRUE(ThrowsExactly<EConvertError>([&] { readNumber(ones); }, floatMessage(ones)));
    const std::string nines = "1e" + megabyteOf('9');
    EXPECT_THROW(readNumber(nines), EConvertError);
}

TEST(EnormousNumberText, ManySignsAndSeparators) {
    EXPECT_THROW(readNumber(megabyteOf('-')), EConvertError);
    EXPECT_THROW(readNumber(megabyteOf('.')), EConvertError);
    EXPECT_THROW(readNumber(megabyteOf('e')), EConvertError);
    EXPECT_THROW(readNumber("1" + megabyteOf('e')), EConvertError);
}

// Nineteen nines are exact; 4932 of them are still finite, one more overflows.
TEST(EnormousNumberText, DigitCountAtTheTopOfTheRange) {
    EXPECT_EQ(bitsOf(readNumber("9999999999999999999")), (Bits{0x403E, 0x8AC7230489E7FFFFULL}));
    EXPECT_EQ(bitsOf(readNumber(std::string(4932, '9'))), (Bits{0x7FFE, 0xD72CB2A95C7EF6CDULL}));
    EXPECT_THROW(readNumber(std::string(4933, '9')), EConvertError);
}

TEST(EnormousIntegerText, ReadOrRejected) {
    EXPECT_TRUE(ThrowsExactly<EConvertError>([&] { readInteger(megabyteOf('1')); },
                                             integerMessage(megabyteOf('1'))));
    EXPECT_EQ(readInteger(megabyteOf('0')), 0);
    EXPECT_EQ(readInteger(megabyteOf('0') + "42"), 42);
    EXPECT_EQ(readInteger("-" + megabyteOf('0') + "42"), -42);
    EXPECT_EQ(readInteger(megabyteOf(' ') + "12"), 12);
    EXPECT_THROW(readInteger("12" + megabyteOf(' ')), EConvertError);
    EXPECT_THROW(readInteger(megabyteOf(' ')), EConvertError);
    EXPECT_EQ(readInteger("$" + megabyteOf('0') + "1F"), 31);
    EXPECT_THROW(readInteger("$" + megabyteOf('F')), EConvertError);
    EXPECT_THROW(readInteger(megabyteOf('9')), EConvertError);
}

// Every byte pair around a digit: never a crash, and the only accepted
// forms are the ones the grammar allows.
TEST(OddNumberText, EveryBytePairIsReadOrRejected) {
    int accepted = 0;
    for (int a = 0; a < 256; ++a) {
        for (int b = 0; b < 256; ++b) {
            const std::string text = {static_cast<char>(a), '5', static_cast<char>(b)};
            try {
                readNumber(text);
                ++accepted;
            } catch (const EConvertError&) {
            }
        }
    }
    // Before the 5: blank, '+', '-', '.' or a digit (14 choices); after it:
    // blank, '.', 'e', 'E' or a digit (14 choices); less ".5." with two
    // separators.
    EXPECT_EQ(accepted, 14 * 14 - 1);
}

TEST(OddNumberText, ControlCharactersInFieldsMakeFindBeep) {
    for (char ch : {'\t', '\n', '\r', '\v', '\f', '\x1B', '\x7F'}) {
        SCOPED_TRACE(static_cast<int>(ch));
        FieldRecord f;
        f.setText(Field::EditVideo, std::string("910") + ch);
        FindVideoBitrate(f);
        EXPECT_EQ(f.beeps(), 1);
        EXPECT_EQ(f.text(Field::EditVideo), std::string("910") + ch);
    }
}

TEST(OddNumberText, HugeFieldTextsInCommands) {
    FieldRecord f;
    f.setText(Field::EditHour, megabyteOf('7'));
    FindDiskSpace(f);
    EXPECT_EQ(f.beeps(), 1);
    RoundAll(f);
    EXPECT_EQ(f.beeps(), 2);
    EXPECT_EQ(f.text(Field::EditHour), megabyteOf('7'));

    FieldRecord g;
    g.setText(Field::EditMb, "0." + megabyteOf('0') + "1");
    g.setOption(Option::ChkRound, false);
    SwitchUnit(g, Byte);
    EXPECT_EQ(g.text(Field::EditMb), "0");
    EXPECT_EQ(g.byteType(), Byte);

    FieldRecord h;
    h.setText(Field::EditMb, megabyteOf('9'));
    EXPECT_THROW(SwitchUnit(h, Kilobyte), EConvertError);
    EXPECT_EQ(h.byteType(), Megabyte);
}

}  // namespace
}  // namespace quovara::testing
