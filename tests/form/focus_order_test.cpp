// Where Tab and the arrow keys move the focus: along the layout's tab order,
// round from one end to the other, visiting the controls that the window
// says take the focus (Tab: the selected unit only; the arrow keys: every
// unit), never a hidden one.
#include <gtest/gtest.h>

#include <string>

#include "layout.h"

namespace quovara::form {
namespace {

// What the window holds while the focus moves.
struct WindowState {
    ByteType selectedUnit = Megabyte;
    bool percentageBoxShown = false;
};

// Which controls the window shows, and which unit is selected.
bool TakesFocusIn(const WindowState& state, const Control& control, bool tabStops) {
    const bool shown = control.field != Field::EditAdd || state.percentageBoxShown;
    return TakesFocus(control, shown, control.unit == state.selectedUnit, tabStops);
}

struct WalkCase {
    const char* name;
    const char* from;  // nullptr: no control of the layout has the focus
    bool forward;
    bool tabStopsOnly;
    WindowState state;
    const char* next;
};

class FocusWalkTest : public ::testing::TestWithParam<WalkCase> {};

TEST_P(FocusWalkTest, MovesToTheNextControlThatTakesTheFocus) {
    const WalkCase& c = GetParam();
    const Control* from = c.from == nullptr ? nullptr : FindControl(c.from);
    ASSERT_EQ(from == nullptr, c.from == nullptr);
    const Control* next = NextInTabOrder(from, c.forward, [&c](const Control& control) {
        return TakesFocusIn(c.state, control, c.tabStopsOnly);
    });
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->name, c.next);
}

constexpr bool kForward = true;
constexpr bool kBackward = false;
constexpr bool kTab = true;
constexpr bool kArrows = false;

INSTANTIATE_TEST_SUITE_P(
    Walks, FocusWalkTest,
    ::testing::Values(
        // The arrow keys visit the units that are no tab stop.
        WalkCase{"DownOnMegabyteToKilobyte", "RBtnMb", kForward, kArrows, {}, "RBtnKb"},
        WalkCase{"RightOnByteToTheFirstFind", "RBtnB", kForward, kArrows, {}, "BitBtn1"},
        WalkCase{"LeftOnTheFirstFindToByte", "BitBtn1", kBackward, kArrows, {}, "RBtnB"},
        WalkCase{"UpOnMegabyteToTheVideoBox", "RBtnMb", kBackward, kArrows, {}, "EditVideo"},
        WalkCase{"UpOnKilobyteToMegabyte", "RBtnKb", kBackward, kArrows, {Kilobyte}, "RBtnMb"},
        // Tab visits the selected unit alone.
        WalkCase{"TabFromTheVideoBoxToTheSelectedUnit",
                 "EditVideo",
                 kForward,
                 kTab,
                 {Kilobyte},
                 "RBtnKb"},
        WalkCase{"TabFromTheSelectedUnitToTheFirstFind", "RBtnMb", kForward, kTab, {}, "BitBtn1"},
        WalkCase{"ShiftTabFromTheFirstFindToTheSelectedUnit",
                 "BitBtn1",
                 kBackward,
                 kTab,
                 {Byte},
                 "RBtnB"},
        // The percentage box takes the focus only while it is shown.
        WalkCase{"ArrowFromChkAddPassesTheHiddenBox", "ChkAdd", kForward, kArrows, {}, "ChkRound"},
        WalkCase{"ArrowFromChkAddToTheShownBox",
                 "ChkAdd",
                 kForward,
                 kArrows,
                 {Megabyte, true},
                 "EditAdd"},
        WalkCase{"TabBackFromRoundPassesTheHiddenBox", "ChkRound", kBackward, kTab, {}, "ChkAdd"},
        // "Clear all" is the last stop, although it stands above "Round all".
        WalkCase{"RightOnRoundAllToClose", "BitBtn5", kForward, kArrows, {}, "BitBtn6"},
        // The order goes round at both ends.
        WalkCase{"RightOnClearAllToTheHoursBox", "BitBtn7", kForward, kArrows, {}, "EditHour"},
        WalkCase{"ShiftTabFromTheHoursBoxToClearAll", "EditHour", kBackward, kTab, {}, "BitBtn7"},
        // Without a focused control the walk starts at an end.
        WalkCase{"ForwardsFromNowhereToTheFirstStop", nullptr, kForward, kTab, {}, "EditHour"},
        WalkCase{"BackwardsFromNowhereToTheLastStop", nullptr, kBackward, kTab, {}, "BitBtn7"}),
    [](const auto& info) { return std::string(info.param.name); });

// The control that has the focus is the last one tried: alone, it keeps the
// focus; with nothing to take the focus, there is nowhere to go.
TEST(FocusWalk, EndsWhereItStartedOrNowhere) {
    const Control* close = FindControl("BitBtn6");
    EXPECT_EQ(NextInTabOrder(close, kForward, [close](const Control& c) { return &c == close; }),
              close);
    EXPECT_EQ(NextInTabOrder(close, kBackward, [](const Control&) { return false; }), nullptr);
}

}  // namespace
}  // namespace quovara::form
