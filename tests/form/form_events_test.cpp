// The form's events as a window forwards them: each button's command and its
// failures (texts, beep, error box), the unit switch on a real press only,
// the check boxes' handlers, select-all and the drop of files.
#include <gtest/gtest.h>

#include <map>

#include "fake_view.h"
#include "scratch_folder.h"

namespace {

using namespace quovara;
using namespace quovara::test;

using Texts = std::map<Field, std::string>;

class FormTest : public ::testing::Test {
protected:
    void SetTexts(const Texts& texts) {
        for (const auto& [field, text] : texts) form_.setText(field, text);
    }
    // Every field's text, the given ones changed.
    Texts AllTextsWith(const Texts& changes) const {
        Texts all;
        for (Field field : kAllFields) all[field] = form_.text(field);
        for (const auto& [field, text] : changes) all[field] = text;
        return all;
    }
    Texts AllTexts() const { return AllTextsWith({}); }

    FakeView view_;
    Form form_{view_, kDesignedPosition};
};

struct ButtonCase {
    const char* name;
    Button button;
    Texts inputs;
    bool round;
    Texts changes;
    int beeps;
    const char* error;  // the error box's text, "" for none
};

class ButtonTest : public FormTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(ButtonTest, RunsItsCommand) {
    const ButtonCase& c = GetParam();
    SetTexts(c.inputs);
    form_.setOption(Option::ChkRound, c.round);
    const Texts expected = AllTextsWith(c.changes);

    form_.buttonPressed(c.button);

    EXPECT_EQ(AllTexts(), expected);
    for (Field field : kAllFields) EXPECT_EQ(view_.text(field), form_.text(field));
    EXPECT_EQ(view_.beeps, c.beeps);
    ASSERT_EQ(view_.errors.size(), std::string(c.error).empty() ? 0U : 1U);
    if (!view_.errors.empty()) {
        EXPECT_EQ(view_.errors[0].caption, "Quovara");
        EXPECT_EQ(view_.errors[0].message, c.error);
    }
    EXPECT_EQ(view_.closes, 0);
}

const ButtonCase kButtonCases[] = {
    {"FindVideoLength",
     Button::BitBtn1,
     {},
     true,
     {{Field::EditHour, "1"}, {Field::EditMin, "25"}, {Field::EditSek, "30"}},
     0,
     ""},
    {"FindDiskSpace", Button::BitBtn2, {}, true, {{Field::EditMb, "684"}}, 0, ""},
    // ChkRound is read from the form when the command runs.
    {"FindDiskSpaceUnrounded",
     Button::BitBtn2,
     {},
     false,
     {{Field::EditMb, "684.228515625"}},
     0,
     ""},
    {"FindSoundBitrate", Button::BitBtn3, {}, true, {{Field::EditLyd, "76"}}, 0, ""},
    {"FindVideoBitrate", Button::BitBtn4, {}, true, {{Field::EditVideo, "858"}}, 0, ""},
    {"RoundAll",
     Button::BitBtn5,
     {{Field::EditHour, "2.5"}, {Field::EditAdd, "3.5"}},
     true,
     {{Field::EditHour, "2"}, {Field::EditAdd, "4"}},
     0,
     ""},
    {"ClearAll",
     Button::BitBtn7,
     {},
     true,
     {{Field::EditHour, ""},
      {Field::EditMin, ""},
      {Field::EditSek, ""},
      {Field::EditMb, ""},
      {Field::EditLyd, ""},
      {Field::EditVideo, ""},
      {Field::EditAdd, ""}},
     0,
     ""},
    // A conversion error is answered by the beep alone, even from the hidden
    // percentage box; empty fields still became "0".
    {"FindWithAFieldThatIsNoNumber",
     Button::BitBtn4,
     {{Field::EditAdd, "abc"}, {Field::EditSek, ""}},
     true,
     {{Field::EditSek, "0"}},
     1,
     ""},
    {"RoundAllWithAFieldThatIsNoNumber",
     Button::BitBtn5,
     {{Field::EditHour, "1.5"}, {Field::EditMin, "x"}},
     true,
     {{Field::EditHour, "2"}},
     1,
     ""},
    // Arithmetic failures reach the error box; nothing is written.
    {"FindVideoBitrateOfAZeroLength",
     Button::BitBtn4,
     {{Field::EditHour, "0"}, {Field::EditMin, "0"}},
     true,
     {},
     0,
     "Floating point division by zero."},
    {"FindVideoLengthOfZeroRates",
     Button::BitBtn1,
     {{Field::EditLyd, "0"}, {Field::EditVideo, "0"}},
     true,
     {},
     0,
     "Floating point division by zero."},
    {"FindSoundBitrateOfNothingAtAll",
     Button::BitBtn3,
     {{Field::EditHour, "0"}, {Field::EditMin, "0"}, {Field::EditMb, "0"}},
     true,
     {},
     0,
     "Invalid floating point operation."},
    // Round all stops at the failing field, keeping what it rounded.
    {"RoundAllBeyondThe64BitRange",
     Button::BitBtn5,
     {{Field::EditHour, "1.4"}, {Field::EditLyd, "1E30"}},
     true,
     {{Field::EditHour, "1"}},
     0,
     "Invalid floating point operation."},
};

INSTANTIATE_TEST_SUITE_P(Buttons, ButtonTest, ::testing::ValuesIn(kButtonCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FormTest, CloseButtonAsksTheWindowToClose) {
    form_.buttonPressed(Button::BitBtn6);
    EXPECT_EQ(view_.closes, 1);
    EXPECT_TRUE(view_.errors.empty());
}

TEST_F(FormTest, UnitPressConvertsTheDiskSpace) {
    form_.unitPressed(Kilobyte);
    EXPECT_EQ(form_.text(Field::EditMb), "665600");
    EXPECT_EQ(form_.byteType(), Kilobyte);
    EXPECT_EQ(view_.unit, Kilobyte);
    // Pressing the unit that is already selected converts nothing.
    form_.unitPressed(Kilobyte);
    EXPECT_EQ(form_.text(Field::EditMb), "665600");
}

TEST_F(FormTest, UnitSelectedOtherwiseConvertsNothing) {
    form_.unitSelected(Kilobyte);
    EXPECT_EQ(form_.byteType(), Kilobyte);
    EXPECT_EQ(form_.text(Field::EditMb), "650");
}

// The unit switch converts before it selects: after the error box the old
// unit stays selected and the text is unchanged. The same text in a Find
// command gives only the beep.
TEST_F(FormTest, FailedUnitSwitchShowsTheErrorAndKeepsTheUnit) {
    form_.setText(Field::EditMb, "abc");
    form_.unitPressed(Kilobyte);
    ASSERT_EQ(view_.errors.size(), 1U);
    EXPECT_EQ(view_.errors[0].message, "'abc' is not a valid floating point value.");
    EXPECT_EQ(form_.byteType(), Megabyte);
    EXPECT_EQ(form_.text(Field::EditMb), "abc");
    EXPECT_EQ(view_.beeps, 0);
}

TEST_F(FormTest, PercentageBoxFollowsChkAddAndKeepsItsText) {
    form_.setText(Field::EditAdd, "10");
    form_.optionChanged(Option::ChkAdd, true);
    form_.optionChanged(Option::ChkAdd, false);
    const std::vector<AddBoxLook> looks = {{true, 148, "Add          % to video bitrate"},
                                           {false, 121, "Add % to video bitrate"}};
    EXPECT_EQ(view_.addBox, looks);
    EXPECT_EQ(form_.text(Field::EditAdd), "10");
}

// A check box's handler runs only when its state really changes; ChkRound
// has none.
TEST_F(FormTest, CheckBoxHandlersRunOnRealChangesOnly) {
    form_.optionChanged(Option::ChkAdd, false);
    form_.optionChanged(Option::ChkTop, false);
    form_.optionChanged(Option::ChkRound, false);
    EXPECT_TRUE(view_.addBox.empty());
    EXPECT_TRUE(view_.onTop.empty());
    EXPECT_FALSE(form_.option(Option::ChkRound));

    form_.optionChanged(Option::ChkTop, true);
    form_.optionChanged(Option::ChkTop, true);
    form_.optionChanged(Option::ChkTop, false);
    EXPECT_EQ(view_.onTop, (std::vector<bool>{true, false}));
}

// The percentage counts in Find video bitrate once the box is shown.
TEST_F(FormTest, PercentageCountsWhenChecked) {
    form_.optionChanged(Option::ChkAdd, true);
    form_.setText(Field::EditAdd, "10");
    form_.buttonPressed(Button::BitBtn4);
    EXPECT_EQ(form_.text(Field::EditVideo), "944");
}

struct FocusCase {
    FocusWay way;
    bool selects;
};

class FocusTest : public FormTest, public ::testing::WithParamInterface<FocusCase> {};

// Entering a box selects its whole text: by the mouse through its press,
// every other way at once.
TEST_P(FocusTest, SelectsAllUnlessTheMouseGaveTheFocus) {
    form_.boxFocused(Field::EditSek, GetParam().way);
    EXPECT_EQ(view_.selected.size(), GetParam().selects ? 1U : 0U);
}

INSTANTIATE_TEST_SUITE_P(Ways, FocusTest,
                         ::testing::Values(FocusCase{FocusWay::Mouse, false},
                                           FocusCase{FocusWay::Popup, false},
                                           FocusCase{FocusWay::Other, true}));

TEST_F(FormTest, PressInABoxSelectsItsWholeText) {
    for (Field field : kAllFields) form_.boxPressed(field);
    EXPECT_EQ(view_.selected, std::vector<Field>(kAllFields.begin(), kAllFields.end()));
}

// Anything dropped but one media file beeps and changes nothing.
struct DropCase {
    const char* name;
    std::vector<std::string> files;
    std::string probe;
};

class DropTest : public FormTest, public ::testing::WithParamInterface<DropCase> {};

TEST_P(DropTest, BeepsAndChangesNothing) {
    const Texts before = AllTexts();
    if (!GetParam().probe.empty()) form_.setMediaProbe(GetParam().probe);
    form_.filesDropped(GetParam().files);
    EXPECT_EQ(view_.beeps, 1);
    EXPECT_TRUE(view_.errors.empty());
    EXPECT_EQ(AllTexts(), before);
}

INSTANTIATE_TEST_SUITE_P(Drops, DropTest,
                         ::testing::Values(DropCase{"Nothing", {}, "no-probe"},
                                           DropCase{"TwoFiles", {"a.mkv", "b.mkv"}, "no-probe"},
                                           DropCase{
                                               "MissingFile", {"no such file.mkv"}, "no-probe"},
                                           DropCase{"Folder", {"."}, "no-probe"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A media file, and no probe program to read it with.
TEST_F(FormTest, DropWithoutAProbeBeeps) {
    const ScratchFolder folder;
    folder.write("film.mkv", "not read");
    form_.setMediaProbe(folder.path("no such probe"));
    form_.filesDropped({folder.path("film.mkv")});
    EXPECT_EQ(view_.beeps, 1);
    EXPECT_TRUE(view_.errors.empty());
    EXPECT_EQ(form_.text(Field::EditHour), "1");
}

}  // namespace
