// The layout table's invariants: the tab order, the stacking order, every
// control inside the client area, and the initial texts and states of the
// core's default field set.
#include "layout.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace quovara::form {
namespace {

std::vector<std::string_view> Names(const auto& controls) {
    std::vector<std::string_view> names;
    for (const Control* control : controls) names.push_back(control->name);
    return names;
}

bool Overlap(const Rect& a, const Rect& b) {
    return a.left < b.right() && b.left < a.right() && a.top < b.bottom() && b.top < a.bottom();
}

int CreationIndex(std::string_view name) {
    return static_cast<int>(FindControl(name) - kControls.data());
}

TEST(Layout, TabOrderInFull) {
    const std::vector<std::string_view> expected = {
        "EditHour", "EditMin", "EditSek",  "EditMb",  "EditLyd", "EditVideo", "RBtnMb",
        "RBtnKb",   "RBtnB",   "BitBtn1",  "BitBtn2", "BitBtn3", "BitBtn4",   "ChkTop",
        "ChkAdd",   "EditAdd", "ChkRound", "BitBtn5", "BitBtn6", "BitBtn7"};
    EXPECT_EQ(Names(TabOrder()), expected);
}

// Labels take no focus; every other control is a tab stop, the indexes
// counting from 0 without a gap or a repeat.
TEST(Layout, TabIndexesAreUniqueAndDense) {
    std::set<int> indexes;
    for (const Control& control : kControls) {
        SCOPED_TRACE(std::string(control.name));
        EXPECT_EQ(control.tabIndex == kNoTabStop, control.kind == ControlKind::Label);
        if (control.tabIndex != kNoTabStop) {
            EXPECT_TRUE(indexes.insert(control.tabIndex).second);
        }
    }
    ASSERT_EQ(indexes.size(), kTabStopCount);
    EXPECT_EQ(*indexes.begin(), 0);
    EXPECT_EQ(*indexes.rbegin(), static_cast<int>(kTabStopCount) - 1);
}

// Each control lies above those created before it; the labels, drawn on the
// window itself, beneath all.
TEST(Layout, StackingOrder) {
    std::vector<std::string_view> labels;
    std::vector<std::string_view> others;
    for (const Control& control : kControls) {
        (control.kind == ControlKind::Label ? labels : others).push_back(control.name);
        if (control.kind == ControlKind::Label) {
            EXPECT_TRUE(others.empty()) << control.name << " is created after a control";
        }
    }
    const std::vector<std::string_view> expected = {
        "EditMin",  "EditSek", "BitBtn1", "RBtnMb",   "RBtnKb",    "EditMb", "BitBtn2",
        "RBtnB",    "EditLyd", "BitBtn3", "BitBtn4",  "EditVideo", "ChkAdd", "EditAdd",
        "ChkRound", "ChkTop",  "BitBtn5", "EditHour", "BitBtn6",   "BitBtn7"};
    EXPECT_EQ(others, expected);
    EXPECT_EQ(labels.size(), 6U);
    // The percentage box covers ChkAdd's caption, and lies above it.
    EXPECT_TRUE(Overlap(FindControl("EditAdd")->geometry, FindControl("ChkAdd")->geometry));
    EXPECT_GT(CreationIndex("EditAdd"), CreationIndex("ChkAdd"));
}

TEST(Layout, ControlsLieWithinTheClientArea) {
    std::set<std::string_view> names;
    for (const Control& control : kControls) {
        SCOPED_TRACE(std::string(control.name));
        EXPECT_TRUE(names.insert(control.name).second) << "named twice";
        const Rect& r = control.geometry;
        EXPECT_GE(r.left, 0);
        EXPECT_GE(r.top, 0);
        EXPECT_GT(r.width, 0);
        EXPECT_GT(r.height, 0);
        EXPECT_LE(r.right(), kWindow.clientWidth);
        EXPECT_LE(r.bottom(), kWindow.clientHeight);
    }
}

// A fresh window shows the core's default field set.
TEST(Layout, InitialStateIsTheDefaultFieldSet) {
    const FieldRecord defaults;
    for (Field field : kAllFields) {
        const Control& box = ControlFor(field);
        SCOPED_TRACE(std::string(box.name));
        EXPECT_EQ(box.kind, ControlKind::Edit);
        EXPECT_EQ(std::string(box.text), defaults.text(field));
        EXPECT_EQ(box.hidden, field == Field::EditAdd && !defaults.option(Option::ChkAdd));
    }
    for (Option option : {Option::ChkAdd, Option::ChkRound, Option::ChkTop}) {
        const Control& box = ControlFor(option);
        SCOPED_TRACE(std::string(box.name));
        EXPECT_EQ(box.kind, ControlKind::Check);
        EXPECT_EQ(box.checked, defaults.option(option));
    }
    for (ByteType unit : {Megabyte, Kilobyte, Byte}) {
        const Control& radio = ControlFor(unit);
        SCOPED_TRACE(std::string(radio.name));
        EXPECT_EQ(radio.kind, ControlKind::Radio);
        EXPECT_EQ(radio.checked, unit == defaults.byteType());
    }
    // Only the percentage box starts hidden.
    for (const Control& control : kControls) {
        EXPECT_EQ(control.hidden, control.field == Field::EditAdd) << control.name;
    }
}

// Every bitmap button runs one command of its own and shows a picture;
// nothing else has either.
TEST(Layout, ButtonsRunOneCommandEachWithAPicture) {
    std::set<Button> buttons;
    for (const Control& control : kControls) {
        SCOPED_TRACE(std::string(control.name));
        const bool button = control.kind == ControlKind::BitmapButton;
        EXPECT_EQ(control.picture != ButtonPicture::None, button);
        EXPECT_EQ(control.button.has_value(), button);
        if (control.button) {
            EXPECT_TRUE(buttons.insert(*control.button).second);
            EXPECT_EQ(&ControlFor(*control.button), &control);
        }
    }
    EXPECT_EQ(buttons.size(), 7U);
}

// Each row's caption labels the box that starts its row; the ':' labels lie
// between the time boxes and say nothing to a screen reader.
TEST(Layout, CaptionsLabelTheBoxThatStartsTheirRow) {
    for (const Control& control : kControls) {
        if (control.kind != ControlKind::Label) continue;
        SCOPED_TRACE(std::string(control.name));
        EXPECT_EQ(control.labels.empty(), control.decorative);
        if (control.decorative) {
            EXPECT_EQ(control.text, ":");
            continue;
        }
        const Control* box = FindControl(control.labels);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->kind, ControlKind::Edit);
        EXPECT_EQ(box->geometry.left, 8);
        EXPECT_LT(box->geometry.top, control.geometry.bottom());
        EXPECT_GT(box->geometry.bottom(), control.geometry.top);
    }
}

// Every box, and every button whose caption alone would not say what it
// does, has a name of its own for screen readers.
TEST(Layout, AccessibleNames) {
    for (const Control& control : kControls) {
        SCOPED_TRACE(std::string(control.name));
        if (control.kind == ControlKind::Edit) {
            EXPECT_FALSE(control.accessibleName.empty());
        }
        if (control.text == "Find") {
            EXPECT_NE(AccessibleName(control), "Find");
        }
        if (!control.decorative) {
            EXPECT_FALSE(AccessibleName(control).empty());
        }
    }
}

// The title bar names the program and its version, major.minor.
TEST(Layout, WindowCaptionNamesTheVersion) {
    const std::string version = QUOVARA_VERSION;
    EXPECT_EQ(kWindow.caption, "Quovara " + version.substr(0, version.rfind('.')));
}

// A measure scales by the text height over the designed 13 pixels, to the
// nearest pixel on either side of zero, so that both windows place a
// control alike on any font.
TEST(Layout, MeasuresScaleByTheTextHeight) {
    struct Case {
        int layoutPixels, textHeight, scaled;
    } const cases[] = {
        {125, 13, 125},              // the designed font: unchanged
        {125, 26, 250},              // twice the height: twice the size
        {283, 27, 588},              // 587.77 rounds up
        {3, 15, 3},                  // 3.46 rounds down
        {13, 14, 14},   {1, 19, 1},  // 1.46 rounds down
        {1, 20, 2},                  // 1.54 rounds up
        {-8, 20, -12},               // -12.3, towards the nearest
        {-13, 19, -19},              // whole
        {0, 26, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ScaledToTextHeight(c.layoutPixels, c.textHeight), c.scaled)
            << c.layoutPixels << " at a text height of " << c.textHeight;
    }
}

}  // namespace
}  // namespace quovara::form
