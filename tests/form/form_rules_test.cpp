// The small rules every window shares: the error box's full stop, what a
// one-line box lets in, which presses and keys raise events, and centring.
#include <gtest/gtest.h>

#include "error_report.h"
#include "input_rules.h"
#include "screen_place.h"

namespace {

using namespace quovara;

struct FullStopCase {
    std::string message;
    std::string shown;
};

class FullStopTest : public ::testing::TestWithParam<FullStopCase> {};

TEST_P(FullStopTest, AppendsAFullStopAboveTheFullStopsCode) {
    EXPECT_EQ(MessageWithFullStop(GetParam().message), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Messages, FullStopTest,
    ::testing::Values(FullStopCase{"Stream write error", "Stream write error."},
                      FullStopCase{"code 7", "code 7."}, FullStopCase{"reason:", "reason:."},
                      FullStopCase{"why?", "why?."},
                      // '/' is the first code above '.'.
                      FullStopCase{"a/", "a/."}, FullStopCase{"Done.", "Done."},
                      FullStopCase{"Stop!", "Stop!"}, FullStopCase{"(x)", "(x)"},
                      FullStopCase{"100%", "100%"}, FullStopCase{"'x'", "'x'"},
                      FullStopCase{"x ", "x "}, FullStopCase{"", ""},
                      FullStopCase{"Fehler \xC3\xA4", "Fehler \xC3\xA4."}));

struct LineCase {
    const char* name;
    std::string changed;  // the box's text just after the change
    std::size_t cursor;   // just behind what was inserted
    std::string kept;
    std::size_t keptCursor;
};

class FirstLineTest : public ::testing::TestWithParam<LineCase> {};

// What a paste or drop keeps: the first line of what it brings, and the
// text that was around the cursor before.
TEST_P(FirstLineTest, KeepsTheFirstLineOfTheInsertedText) {
    std::string text = GetParam().changed;
    std::size_t cursor = GetParam().cursor;
    KeepFirstLineOfChange(text, cursor);
    EXPECT_EQ(text, GetParam().kept);
    EXPECT_EQ(cursor, GetParam().keptCursor);
}

INSTANTIATE_TEST_SUITE_P(Changes, FirstLineTest,
                         ::testing::Values(LineCase{"LineEndFromATerminal", "700\n", 4, "700", 3},
                                           LineCase{"SettingsLines", "700\nVideo=1\nAlwaysOnTop=1",
                                                    25, "700", 3},
                                           LineCase{"CrLf", "700\r\n2", 6, "700", 3},
                                           LineCase{"LoneCr", "700\r2", 5, "700", 3},
                                           LineCase{"Nul",
                                                    std::string("700\0"
                                                                "2",
                                                                5),
                                                    5, "700", 3},
                                           // "1\n2" pasted after the "6" of "650".
                                           LineCase{"IntoTheMiddle", "61\n250", 4, "6150", 2},
                                           LineCase{"EmptyFirstLine", "650\n700", 7, "650", 3},
                                           LineCase{"OneLine", "7 00", 4, "7 00", 4},
                                           // A text set whole has its cursor at the end.
                                           LineCase{"SetWhole", "128\r\nVideo=1", 14, "128", 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MouseDownRule, LeftRightAndMiddleRaiseIt) {
    EXPECT_TRUE(RaisesMouseDown(MouseButton::Left));
    EXPECT_TRUE(RaisesMouseDown(MouseButton::Right));
    EXPECT_TRUE(RaisesMouseDown(MouseButton::Middle));
    EXPECT_FALSE(RaisesMouseDown(MouseButton::Other));
}

TEST(EnterRule, PlainReturnOrEnterPressesTheFocusedButton) {
    EXPECT_TRUE(EnterPressesButton(Key::Return, false));
    EXPECT_TRUE(EnterPressesButton(Key::KeypadEnter, false));
    EXPECT_FALSE(EnterPressesButton(Key::Return, true));
    EXPECT_FALSE(EnterPressesButton(Key::KeypadEnter, true));
    EXPECT_FALSE(EnterPressesButton(Key::Other, false));
}

struct CentreCase {
    ScreenSize outer;
    ScreenRect screen;
    ScreenPoint place;
};

class CentringTest : public ::testing::TestWithParam<CentreCase> {};

// Half the free room, rounded down; a frame larger than the screen keeps the
// screen's edge.
TEST_P(CentringTest, CentresTheOuterFrame) {
    EXPECT_EQ(CentredOnScreen(GetParam().outer, GetParam().screen), GetParam().place);
}

INSTANTIATE_TEST_SUITE_P(Screens, CentringTest,
                         ::testing::Values(CentreCase{{300, 250}, {0, 0, 1025, 768}, {362, 259}},
                                           CentreCase{{285, 237}, {0, 0, 1024, 768}, {369, 265}},
                                           CentreCase{{1100, 250}, {0, 0, 1024, 768}, {0, 259}},
                                           CentreCase{
                                               {300, 250}, {-1024, 100, 1024, 768}, {-662, 359}}));

}  // namespace
