// Texts longer than a view is handed: the form keeps them whole, the view
// gets their start, and an edit of a cut box keeps the hidden rest unless it
// replaced the selected whole.
#include <gtest/gtest.h>

#include "fake_view.h"
#include "scratch_folder.h"
#include "shown_text.h"

namespace {

using namespace quovara;
using namespace quovara::test;

// A text of `n` characters: a "1" and then zeros, a number that Find reads.
std::string Digits(std::size_t n) { return "1" + std::string(n - 1, '0'); }

class ShownTextTest : public ::testing::Test {
protected:
    FakeView view_;
    Form form_{view_, kDesignedPosition};
};

TEST(ShownLength, CutsAtTheLimitInCharactersNeverInsideOne) {
    EXPECT_EQ(ShownLength(Digits(kShownTextLimit)), kShownTextLimit);
    EXPECT_EQ(ShownLength(Digits(kShownTextLimit + 1)), kShownTextLimit);
    // "ä" is two bytes: the limit counts it once and the cut never splits it.
    std::string umlauts;
    for (std::size_t i = 0; i < kShownTextLimit + 1; ++i) umlauts += "\xC3\xA4";
    EXPECT_EQ(ShownLength(umlauts), 2 * kShownTextLimit);
    EXPECT_EQ(ShownLength(umlauts.substr(0, 2 * kShownTextLimit)), 2 * kShownTextLimit);
    EXPECT_FALSE(IsCut(Digits(kShownTextLimit)));
    EXPECT_TRUE(IsCut(umlauts));
}

TEST_F(ShownTextTest, ViewGetsTheStartAndTheFormKeepsTheWhole) {
    const std::string whole = Digits(3 * kShownTextLimit);
    form_.setText(Field::EditLyd, whole);
    EXPECT_EQ(form_.text(Field::EditLyd), whole);
    EXPECT_EQ(view_.text(Field::EditLyd), whole.substr(0, kShownTextLimit));
    // The box's echo of what it was given changes nothing.
    form_.boxEdited(Field::EditLyd, view_.text(Field::EditLyd), false);
    form_.boxEdited(Field::EditLyd, view_.text(Field::EditLyd), true);
    EXPECT_EQ(form_.text(Field::EditLyd), whole);
}

struct EditCase {
    const char* name;
    std::string shownAfter;  // "<shown>" stands for the shown start
    bool replacedSelectedWhole;
    std::string expected;  // "<shown>" and "<rest>": the parts before the edit
};

class CutBoxEditTest : public ShownTextTest, public ::testing::WithParamInterface<EditCase> {};

std::string Expand(std::string pattern, const std::string& shown, const std::string& rest) {
    for (const auto& [name, part] : {std::pair<std::string, const std::string&>{"<shown>", shown},
                                     std::pair<std::string, const std::string&>{"<rest>", rest}}) {
        const std::size_t at = pattern.find(name);
        if (at != std::string::npos) pattern.replace(at, name.size(), part);
    }
    return pattern;
}

TEST_P(CutBoxEditTest, KeepsTheHiddenRestUnlessTheWholeWasReplaced) {
    const std::string whole = Digits(2 * kShownTextLimit) + "7";
    const std::string shown = whole.substr(0, kShownTextLimit);
    const std::string rest = whole.substr(kShownTextLimit);
    form_.setText(Field::EditMb, whole);
    const EditCase& c = GetParam();
    view_.edit(form_, Field::EditMb, Expand(c.shownAfter, shown, rest), c.replacedSelectedWhole);
    const std::string expected = Expand(c.expected, shown, rest);
    EXPECT_EQ(form_.text(Field::EditMb), expected);
    EXPECT_EQ(view_.text(Field::EditMb), ShownText(expected));
}

INSTANTIATE_TEST_SUITE_P(Edits, CutBoxEditTest,
                         ::testing::Values(
                             // Typed at the end of what the box shows: inserted before the rest.
                             EditCase{"TypedAtTheShownEnd", "<shown>5", false, "<shown>5<rest>"},
                             EditCase{"TypedAtTheStart", "5<shown>", false, "5<shown><rest>"},
                             EditCase{"DeletedTheShownStart", "", false, "<rest>"},
                             // Typing over or deleting the selected whole replaces it all.
                             EditCase{"TypedOverTheSelectedWhole", "5", true, "5"},
                             EditCase{"DeletedTheSelectedWhole", "", true, ""},
                             EditCase{"PastedOverTheSelectedWhole", "56", true, "56"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A paste that makes a short text longer than the limit: the form holds all
// of it and the box is handed its start again.
TEST_F(ShownTextTest, PasteBeyondTheLimitGoesBackCut) {
    const std::string pasted = Digits(kShownTextLimit + 100);
    view_.edit(form_, Field::EditLyd, pasted, true);
    EXPECT_EQ(form_.text(Field::EditLyd), pasted);
    EXPECT_EQ(view_.text(Field::EditLyd), pasted.substr(0, kShownTextLimit));
}

// A long text loads whole from the file, the commands read all of it and it
// is saved back whole.
TEST_F(ShownTextTest, LongTextLoadsComputesAndSavesWhole) {
    const ScratchFolder folder;
    const std::string zeros(5 * kShownTextLimit, '0');
    folder.write("Quovara.ini", "Hours=1\r\nMinutes=30\r\nSeconds=0\r\nMegabyte=650\r\nSound=" +
                                    zeros + "128\r\nVideo=910\r\nByteType=0\r\nAddValue=0\r\n");
    form_.created(SettingsLocation(folder.path("Quovara.ini")));
    EXPECT_EQ(view_.text(Field::EditLyd), zeros.substr(0, kShownTextLimit));
    form_.buttonPressed(Button::BitBtn4);
    EXPECT_EQ(form_.text(Field::EditVideo), "858");
    EXPECT_TRUE(form_.closeRequested());
    EXPECT_NE(folder.read("Quovara.ini").find("\r\nSound=" + zeros + "128\r\n"), std::string::npos);
}

}  // namespace
