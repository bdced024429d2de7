// The settings at the form's creation and close, and the window's remembered
// place.
#include <gtest/gtest.h>

#include "fake_view.h"
#include "scratch_folder.h"

namespace {

using namespace quovara;
using namespace quovara::test;

class FormLifecycleTest : public ::testing::Test {
protected:
    std::string settingsFile() const { return folder_.path("Quovara.ini"); }
    void create() { form_.created(SettingsLocation(settingsFile())); }

    ScratchFolder folder_;
    FakeView view_;
    Form form_{view_, kDesignedPosition};
};

struct StartCase {
    const char* name;
    std::string file;  // "" for none
    ScreenPoint place;
    bool centred;
};

class StartTest : public FormLifecycleTest, public ::testing::WithParamInterface<StartCase> {};

// Only a negative edge centres the window; an edge at 0 or far beyond the
// screen is used as it stands.
TEST_P(StartTest, LoadsThePlaceAndCentresOnANegativeEdge) {
    const StartCase& c = GetParam();
    if (!c.file.empty()) folder_.write("Quovara.ini", c.file);
    create();
    EXPECT_EQ(view_.movedTo, c.place);
    EXPECT_EQ(form_.left(), c.place.x);
    EXPECT_EQ(form_.top(), c.place.y);
    EXPECT_EQ(view_.centred, c.centred);
    EXPECT_TRUE(view_.errors.empty());
    EXPECT_TRUE(form_.holdsSettingsList());
    EXPECT_EQ(form_.settingsLocation().path(), settingsFile());
}

INSTANTIATE_TEST_SUITE_P(
    Files, StartTest,
    ::testing::Values(StartCase{"NoFile", "", {192, 107}, false},
                      StartCase{"Saved", "xPos=10\r\nyPos=20\r\n", {10, 20}, false},
                      StartCase{"ZeroEdges", "xPos=0\r\nyPos=0\r\n", {0, 0}, false},
                      StartCase{
                          "BeyondTheScreen", "xPos=5000\r\nyPos=5000\r\n", {5000, 5000}, false},
                      StartCase{"NegativeLeft", "xPos=-8\r\nyPos=20\r\n", {-8, 20}, true},
                      StartCase{"NegativeTop", "xPos=8\r\nyPos=-1\r\n", {8, -1}, true},
                      StartCase{"BadPosition", "xPos=abc\r\n", {192, 107}, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The file's texts, unit and options reach the view; switching ChkAdd and
// ChkTop on runs their handlers.
TEST_F(FormLifecycleTest, LoadShowsTheSavedState) {
    folder_.write("Quovara.ini", "Hours=2\r\nByteType=1\r\nAdd=1\r\nAlwaysOnTop=1\r\nRound=0\r\n");
    create();
    EXPECT_EQ(view_.text(Field::EditHour), "2");
    EXPECT_EQ(view_.unit, Kilobyte);
    EXPECT_EQ(view_.options[static_cast<int>(Option::ChkRound)], false);
    ASSERT_EQ(view_.addBox.size(), 1U);
    EXPECT_TRUE(view_.addBox[0].editAddShown);
    EXPECT_EQ(view_.onTop, std::vector<bool>{true});
}

TEST_F(FormLifecycleTest, CloseSavesOnceAndReleasesTheList) {
    create();
    form_.setText(Field::EditLyd, "192");
    EXPECT_TRUE(form_.closeRequested());
    EXPECT_FALSE(form_.holdsSettingsList());
    EXPECT_EQ(folder_.read("Quovara.ini"),
              "[Quovara]\r\nxPos=192\r\nyPos=107\r\nHours=1\r\nMinutes=30\r\nSeconds=0\r\n"
              "Megabyte=650\r\nSound=192\r\nVideo=910\r\nByteType=0\r\nAlwaysOnTop=0\r\nAdd=0\r\n"
              "AddValue=0\r\nRound=1\r\n");
    // A later request (a second Close already queued) lets the window close
    // and saves nothing.
    std::filesystem::remove(settingsFile());
    EXPECT_TRUE(form_.closeRequested());
    EXPECT_FALSE(folder_.exists("Quovara.ini"));
    EXPECT_TRUE(view_.errors.empty());
}

// Where the platform places windows, the frame's place is the window's.
TEST_F(FormLifecycleTest, SavesTheFramesPlaceWhereThePlatformHasOne) {
    create();
    view_.frame = ScreenPoint{300, 400};
    EXPECT_TRUE(form_.closeRequested());
    EXPECT_NE(folder_.read("Quovara.ini").find("xPos=300\r\nyPos=400\r\n"), std::string::npos);
}

// A file that cannot be written: the error box, the window stays open with
// the list held, and a later request saves anew.
TEST_F(FormLifecycleTest, FailedSaveKeepsTheWindowOpen) {
    folder_.write("blocker", "a file, not a folder");
    form_.created(SettingsLocation(folder_.path("blocker"), "Quovara.ini"));
    EXPECT_FALSE(form_.closeRequested());
    EXPECT_TRUE(form_.holdsSettingsList());
    ASSERT_EQ(view_.errors.size(), 1U);
    EXPECT_EQ(view_.errors[0].caption, "Quovara");
    EXPECT_EQ(view_.errors[0].message.rfind("Cannot create file ", 0), 0U);
    EXPECT_FALSE(form_.closeRequested());
    EXPECT_EQ(view_.errors.size(), 2U);
}

}  // namespace
