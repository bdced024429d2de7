// The XPM reader that both windows' pictures come through: the forms of XPM
// it takes, and every kind of text it must refuse rather than misread. That
// it reads the program's own pictures as Qt's reader does is checked beside
// Qt (tests/ui/xpm_image_test.cpp).
#include "xpm_picture.h"

#include <gtest/gtest.h>

#include <vector>

#include "button_bitmaps.h"

namespace {

using quovara::form::PictureFromXpm;
using quovara::form::XpmFormatError;
using quovara::form::XpmPicture;

struct ValidCase {
    const char* name;
    std::vector<const char*> xpm;
    XpmPicture expected;
};

class XpmValidTest : public ::testing::TestWithParam<ValidCase> {};

TEST_P(XpmValidTest, ReadsThePixels) {
    EXPECT_EQ(PictureFromXpm(GetParam().xpm), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, XpmValidTest,
    ::testing::Values(
        ValidCase{"OneCharacterPerPixel",
                  {"3 2 2 1", "r c #FF0000", "b c #0000ff", "rbr", "bbr"},
                  {3, 2, {0xFFFF0000, 0xFF0000FF, 0xFFFF0000, 0xFF0000FF, 0xFF0000FF, 0xFFFF0000}}},
        ValidCase{"TwoCharactersPerPixel",
                  {"2 1 2 2", "aa c #010203", "ab c #040506", "abaa"},
                  {2, 1, {0xFF040506, 0xFF010203}}},
        // "None" in any case is transparent: the whole pixel 0.
        ValidCase{"NoneIsTransparent",
                  {"3 1 2 1", ". c None", "k c #000000", ".k."},
                  {3, 1, {0, 0xFF000000, 0}}},
        ValidCase{"NoneInLowerCase", {"1 1 1 1", ". c none", "."}, {1, 1, {0}}},
        // A space is a pixel character like any other.
        ValidCase{"SpaceAsPixel",
                  {"2 1 2 1", "  c #FFFFFF", "x c #808080", " x"},
                  {2, 1, {0xFFFFFFFF, 0xFF808080}}},
        // Keys for other screens beside the colour one; only "c" counts.
        ValidCase{"OtherKeysBesideColour",
                  {"1 1 1 1", "x m white s edge c #123456 g4 black", "x"},
                  {1, 1, {0xFF123456}}},
        ValidCase{"HotSpotInTheValues", {"1 1 1 1 0 0", "x c #ABCDEF", "x"}, {1, 1, {0xFFABCDEF}}},
        ValidCase{"TabsBetweenWords", {"1\t1 1\t1", "x\tc\t#000001", "x"}, {1, 1, {0xFF000001}}}),
    [](const auto& info) { return std::string(info.param.name); });

struct MalformedCase {
    const char* name;
    std::vector<const char*> xpm;
};

class XpmMalformedTest : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(XpmMalformedTest, ThrowsFormatError) {
    EXPECT_THROW(PictureFromXpm(GetParam().xpm), XpmFormatError);
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, XpmMalformedTest,
    ::testing::Values(MalformedCase{"NoLines", {}},
                      // The values line.
                      MalformedCase{"ThreeValues", {"1 1 1", "x c #000000", "x"}},
                      MalformedCase{"FiveValues", {"1 1 1 1 0", "x c #000000", "x"}},
                      MalformedCase{"WordForValue", {"1 one 1 1", "x c #000000", "x"}},
                      MalformedCase{"ZeroWidth", {"0 1 1 1", "x c #000000", ""}},
                      MalformedCase{"NegativeHeight", {"1 -1 1 1", "x c #000000"}},
                      MalformedCase{"NoCharactersPerPixel", {"1 1 1 0", "x c #000000", "x"}},
                      MalformedCase{"TrailingSignInValue", {"1 1+ 1 1", "x c #000000", "x"}},
                      MalformedCase{"WordForHotSpot", {"1 1 1 1 0 top", "x c #000000", "x"}},
                      MalformedCase{"NegativeHotSpot", {"1 1 1 1 -1 0", "x c #000000", "x"}},
                      // Lines against the values.
                      MalformedCase{"RowMissing", {"1 2 1 1", "x c #000000", "x"}},
                      MalformedCase{"ColourMissing", {"1 1 2 1", "x c #000000", "x"}},
                      MalformedCase{"LineLeftOver", {"1 1 1 1", "x c #000000", "x", "x"}},
                      MalformedCase{"RowTooShort", {"2 1 1 1", "x c #000000", "x"}},
                      MalformedCase{"RowTooLong", {"1 1 1 1", "x c #000000", "xx"}},
                      MalformedCase{"RowSplitsAPixel", {"2 1 1 2", "xx c #000000", "xxx"}},
                      MalformedCase{"PixelWithoutColour", {"2 1 1 1", "x c #000000", "xy"}},
                      MalformedCase{"WidePixelWithoutColour", {"2 1 1 2", "xx c #000000", "xxxy"}},
                      // The colours.
                      MalformedCase{"ColourLineOnlyKey", {"1 1 1 1", "x", "x"}},
                      MalformedCase{"KeyWithoutValue", {"1 1 1 1", "x c", "x"}},
                      MalformedCase{"NoColourKey", {"1 1 1 1", "x m black", "x"}},
                      MalformedCase{"PixelTwice", {"1 1 2 1", "x c #000000", "x c #FFFFFF", "x"}},
                      MalformedCase{"WidePixelTwice",
                                    {"1 1 2 2", "xy c #000000", "xy c #FFFFFF", "xy"}},
                      MalformedCase{"ColourName", {"1 1 1 1", "x c red", "x"}},
                      MalformedCase{"ShortHexColour", {"1 1 1 1", "x c #FFF", "x"}},
                      MalformedCase{"LongHexColour", {"1 1 1 1", "x c #FFFFFFFFFFFF", "x"}},
                      MalformedCase{"NoHexDigits", {"1 1 1 1", "x c #GGGGGG", "x"}},
                      MalformedCase{"SignedHexColour", {"1 1 1 1", "x c #+FFFFF", "x"}},
                      MalformedCase{"HexWithoutHash", {"1 1 1 1", "x c 0xFFFFFF", "x"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The rules both windows apply to the pictures: the tick shows its first
// image only, and every picture's bottom-left colour is transparent wherever
// it stands.
TEST(ButtonBitmap, TickIsItsFirstImageWithTheBottomLeftColourClear) {
    using quovara::form::ButtonPicture;
    const XpmPicture tick = quovara::form::ButtonBitmap(ButtonPicture::Tick);
    ASSERT_EQ(tick.width, 16);
    ASSERT_EQ(tick.height, 16);
    // The normal look's red, never the disabled look's grey.
    int red = 0;
    for (const std::uint32_t pixel : tick.pixels) {
        EXPECT_NE(pixel, 0xFF7F7F7Fu);
        EXPECT_NE(pixel, 0xFF800080u) << "the purple key colour is left";
        if (pixel == 0xFFFF0000u) ++red;
    }
    EXPECT_GT(red, 0);
    EXPECT_EQ(tick.pixel(0, 15), 0u);
    EXPECT_EQ(tick.pixel(15, 0), 0u);
}

TEST(ButtonBitmap, NoneHasNoBitmap) {
    EXPECT_THROW(quovara::form::ButtonBitmap(quovara::form::ButtonPicture::None),
                 std::invalid_argument);
}

}  // namespace
