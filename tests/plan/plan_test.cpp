// The plan's steps on a field set: the values they write, the working they
// keep for a report, and the error a failed step ends in.
#include "plan.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include "number_text.h"

namespace quovara::plan {
namespace {

class PlanTest : public ::testing::Test {
protected:
    void SetUp() override { setDecimalSeparator('.'); }
};

ByteCount size(const char* text) { return readSize(text, '.'); }

TEST_F(PlanTest, KeepsTheWorkingOfTheSpaceAndWritesItsBytes) {
    Plan plan;
    plan.target = size("dvd5");
    plan.reserves = {size("20MB"), size("0.5MiB")};
    FieldRecord fields;
    const PlanWorking working = planFields(plan, fields);
    ASSERT_TRUE(working.space.has_value());
    EXPECT_EQ(working.space->target.text('.'), "4700372992");
    EXPECT_EQ(working.space->reserved.text('.'), "20524288");
    EXPECT_EQ(working.space->space.text('.'), "4679848704");
    EXPECT_EQ(fields.text(Field::EditMb), "4679848704");
    EXPECT_EQ(fields.byteType(), Byte);
}

// With HandBrake, the tracks HandBrake would move are planned at the
// bitrate it keeps, so the sound field holds their sum; the working names
// each track moved, and the terms print the kept bitrates.
TEST_F(PlanTest, HandBrakePlansTheSoundItKeeps) {
    Plan plan;
    plan.encoder = Encoder::HandBrake;
    plan.tracks = {{readNumber("128"), AudioCodec::Aac, 48000},     // 131 kbit/s: kept as 128
                   {readNumber("93.75"), AudioCodec::Aac, 48000}};  // 96, allowed
    FieldRecord fields;
    PlanWorking working = planFields(plan, fields);
    EXPECT_EQ(fields.text(Field::EditLyd), "218.75");  // (128 + 96) x 1000 / 1024
    ASSERT_EQ(working.keptSounds.size(), 1U);
    EXPECT_EQ(working.keptSounds[0].track, 1U);
    EXPECT_EQ(working.keptSounds[0].asked, 131);
    EXPECT_EQ(working.keptSounds[0].kept, 128);
    fields.setText(Field::EditVideo, "858");
    planTerms(plan, fields, working);
    ASSERT_TRUE(working.encoder.has_value());
    EXPECT_EQ(working.encoder->sound, (std::vector<int64_t>{128, 96}));
}

// Without tracks the sound field is moved before the command; a sound that
// find-sound writes is moved only in the terms, and the working says so.
TEST_F(PlanTest, HandBrakeMovesTheSoundFieldOrTheSoundFound) {
    Plan plan;
    plan.encoder = Encoder::HandBrake;
    FieldRecord fields;
    fields.setText(Field::EditLyd, "128");
    PlanWorking given = planFields(plan, fields);
    EXPECT_EQ(fields.text(Field::EditLyd), "125");
    fields.setText(Field::EditVideo, "858");
    planTerms(plan, fields, given);
    ASSERT_EQ(given.keptSounds.size(), 1U);
    EXPECT_EQ(given.keptSounds[0].asked, 131);

    PlanWorking found = planFields(plan, fields);
    fields.setText(Field::EditLyd, "76");  // what find-sound wrote: 78 kbit/s
    planTerms(plan, fields, found);
    ASSERT_EQ(found.keptSounds.size(), 1U);
    EXPECT_EQ(found.keptSounds[0].asked, 78);
    EXPECT_EQ(found.keptSounds[0].kept, 64);
    EXPECT_EQ(found.encoder->sound, (std::vector<int64_t>{64}));
}

struct FailedStepCase {
    const char* name;
    std::function<void(Plan&, FieldRecord&)> setUp;
    const std::type_info& error;
    Input input;
    const char* message;
    const char* spaceAfter;  // what the disk-space field holds after the failure
    friend void PrintTo(const FailedStepCase& c, std::ostream* os) { *os << c.name; }
};

class FailedStepTest : public PlanTest, public ::testing::WithParamInterface<FailedStepCase> {};

// A failed step throws its kind of error, naming the input it concerns; the
// steps before it have written their fields, so a report shows them.
TEST_P(FailedStepTest, NamesItsInputAfterTheStepsBeforeIt) {
    const FailedStepCase& c = GetParam();
    Plan plan;
    FieldRecord fields;
    c.setUp(plan, fields);
    try {
        planFields(plan, fields);
        FAIL() << "no PlanError";
    } catch (const PlanError& error) {
        EXPECT_EQ(typeid(error), c.error);
        EXPECT_EQ(error.input(), c.input);
        EXPECT_TRUE(error.message().starts_with(c.message)) << error.message();
    }
    EXPECT_EQ(fields.text(Field::EditMb), c.spaceAfter);
}

Track track(const char* rate) { return Track{readNumber(rate)}; }

FrameRate rate(const char* text) { return readFrameRate(text, '.'); }

// A Matroska file of the target at 25 frames per second.
Plan containerPlan(const char* target) {
    Plan plan;
    plan.target = size(target);
    plan.container = Container::Matroska;
    plan.frameRate = rate("25");
    return plan;
}

const FailedStepCase kFailedSteps[] = {
    {"ReservesOverTarget",
     [](Plan& plan, FieldRecord&) {
         plan.target = size("1MB");
         plan.reserves = {size("2MB")};
     },
     typeid(RefusedValue), Input::Reserve,
     "the reserves (2000000 bytes) are more than the target (1000000 bytes)", "650"},
    {"TracksOverflow",
     [](Plan& plan, FieldRecord&) {
         plan.target = size("1MB");
         plan.tracks = {track("1E4932"), track("1E4932")};
     },
     typeid(ArithmeticFailed), Input::Tracks, "Floating point overflow", "1000000"},
    {"ContainerWithoutFrameRate",
     [](Plan& plan, FieldRecord&) {
         plan.target = size("1MB");
         plan.container = Container::Matroska;
     },
     typeid(FrameRateUnknown), Input::Container, "the frame rate of the video is not known",
     "1000000"},
    {"ContainerLengthNotPlain",
     [](Plan& plan, FieldRecord& fields) {
         plan = containerPlan("1MB");
         fields.setText(Field::EditMin, "1E1");
     },
     typeid(LengthNotPlain), Input::Container, "the length '1E1'", "1000000"},
    {"ContainerSoundNotANumber",
     [](Plan& plan, FieldRecord& fields) {
         plan = containerPlan("700MB");
         fields.setText(Field::EditLyd, "x");
     },
     typeid(NotANumber), Input::SoundField, "'x' is not a valid floating point value", "700000000"},
    {"ContainerLeavesNothing", [](Plan& plan, FieldRecord&) { plan = containerPlan("100kB"); },
     typeid(ArithmeticFailed), Input::Container, "the container's overhead (", "100000"},
};
INSTANTIATE_TEST_SUITE_P(Plan, FailedStepTest, ::testing::ValuesIn(kFailedSteps),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlanTest, LengthNotPlainNamesItsField) {
    const Plan plan = containerPlan("1MB");
    FieldRecord fields;
    fields.setText(Field::EditSek, "1,5");
    try {
        planFields(plan, fields);
        FAIL() << "no LengthNotPlain";
    } catch (const LengthNotPlain& error) {
        EXPECT_EQ(error.field(), Field::EditSek);
        EXPECT_EQ(error.quotedText(), "'1,5'");
    }
}

TEST_F(PlanTest, BitsPerPixelOfNoPictureFailsAsArithmetic) {
    Plan plan;
    plan.picture = PictureSize{readNumber("0"), readNumber("1080")};
    plan.frameRate = rate("25");
    FieldRecord fields;
    PlanWorking working = planFields(plan, fields);
    try {
        planTerms(plan, fields, working);
        FAIL() << "no ArithmeticFailed";
    } catch (const ArithmeticFailed& error) {
        EXPECT_EQ(error.input(), Input::Picture);
        EXPECT_EQ(error.message(), "Floating point division by zero");
    }
}

}  // namespace
}  // namespace quovara::plan
