// The planning steps of quovara-cli on a field set: the values they write,
// the working they keep for the report, and how a failed step ends.
#include "plan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exit_status.h"
#include "number_text.h"

namespace quovara::cli {
namespace {

class PlanTest : public ::testing::Test {
protected:
    // Sizes such as "0.5MiB" are read with the current separator, so each test starts from the
    // point whatever ran before it.
    void SetUp() override { setDecimalSeparator('.'); }
};

// The reserves add up to 20000000 + 524288 = 20524288 bytes, and 4700372992 - 20524288 leaves
// 4679848704. The same number must appear in the working and in the field.
TEST_F(PlanTest, KeepsTheWorkingOfTheSpaceAndWritesItsBytes) {
    Plan plan;
    plan.target = "dvd5";
    plan.reserves = {"20MB", "0.5MiB"};
    FieldRecord fields;
    const PlanWorking working = planFields(plan, fields);
    // Stops the test here if no space was worked out, since the lines below reach into the
    // optional.
    ASSERT_TRUE(working.space.has_value());
    EXPECT_EQ(working.space->target.text('.'), "4700372992");
    EXPECT_EQ(working.space->reserved.text('.'), "20524288");
    EXPECT_EQ(working.space->space.text('.'), "4679848704");
    EXPECT_EQ(fields.text(Field::EditMb), "4679848704");
    // The field's unit must change along with its text, as the number written is a count of bytes.
    EXPECT_EQ(fields.byteType(), Byte);
}

struct FailedStepCase {
    const char* name;
    Plan plan;
    int status;
    const char* messageStart;
    // Tells how far the planning got: 650 where the space was never written, 1000000 where the 1MB
    // target had been written before a later step failed.
    const char* spaceAfter;  // what the disk-space field holds after the failure
    friend void PrintTo(const FailedStepCase& c, std::ostream* os) { *os << c.name; }
};

class FailedStepTest : public PlanTest, public ::testing::WithParamInterface<FailedStepCase> {};

// A failed step names its option and ends in its exit status; the steps
// before it have written their fields, so --all shows them.
TEST_P(FailedStepTest, EndsInItsStatusAfterTheStepsBeforeIt) {
    const FailedStepCase& c = GetParam();
    FieldRecord fields;
    try {
        planFields(c.plan, fields);
        FAIL() << "no PlanError";
    } catch (const PlanError& error) {
        EXPECT_EQ(error.status(), c.status);
        EXPECT_TRUE(error.message().starts_with(c.messageStart)) << error.message();
    }
    // Stands after the handler because the record must still be readable once the error has been
    // caught.
    EXPECT_EQ(fields.text(Field::EditMb), c.spaceAfter);
}

// Builds a plan from the parts the cases vary.
Plan planOf(std::optional<std::string> target, std::vector<std::string> reserves,
            std::vector<std::string> tracks, std::optional<std::string> fps = std::nullopt) {
    Plan plan;
    plan.target = std::move(target);
    plan.reserves = std::move(reserves);
    plan.tracks = std::move(tracks);
    // A frame rate comes with a 1920 x 1080 picture, so the plan has a picture to use it for.
    if (fps) {
        plan.width = "1920";
        plan.height = "1080";
        plan.fps = fps;
    }
    return plan;
}

// The rows follow the order of the steps: target and reserves first, then tracks, then the frame
// rate. In TracksOverflow each rate can be read, but their sum of 2E4932 is beyond the largest
// extended value, about 1.19E4932, so the failure is one of arithmetic and not of reading.
const FailedStepCase kFailedSteps[] = {
    {"RefusedTarget", planOf("4.7XB", {}, {}), kExitUsage, "--target: '4.7XB'", "650"},
    {"RefusedReserve", planOf("1MB", {"x"}, {}), kExitUsage, "--reserve: 'x'", "650"},
    {"ReservesOverTarget", planOf("1MB", {"2MB"}, {}), kExitUsage,
     "--reserve: the reserves (2000000 bytes) are more than the target (1000000 bytes)", "650"},
    {"TrackNotANumber", planOf("1MB", {}, {"128", "x"}), kExitNotANumber, "--track: ", "1000000"},
    {"TracksOverflow", planOf("1MB", {}, {"1E4932", "1E4932"}), kExitArithmetic,
     "--track: ", "1000000"},
    {"FrameRateNeitherNumberNorFraction", planOf("1MB", {}, {}, "24000/x"), kExitNotANumber,
     "--fps: '24000/x' is neither a number nor a fraction N/D", "1000000"},
};
INSTANTIATE_TEST_SUITE_P(Plan, FailedStepTest, ::testing::ValuesIn(kFailedSteps),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlanTest, BitsPerPixelOfNoPictureFailsAsArithmetic) {
    Plan plan = planOf(std::nullopt, {}, {}, "25");
    // Replaces the 1920 set by planOf, so the picture has 0 x 1080 = 0 pixels to divide by.
    plan.width = "0";
    FieldRecord fields;
    // Outside the try on purpose: a width of 0 is a valid number and this step must accept it, so
    // the error can only come from planTerms, which works on the fields and working filled here.
    PlanWorking working = planFields(plan, fields);
    try {
        planTerms(plan, fields, working);
        FAIL() << "no PlanError";
    } catch (const PlanError& error) {
        EXPECT_EQ(error.status(), kExitArithmetic);
        // Names all three options because the quotient depends on each of them.
        EXPECT_TRUE(error.message().starts_with("--width, --height, --fps: ")) << error.message();
    }
}

}  // namespace
}  // namespace quovara::cli
