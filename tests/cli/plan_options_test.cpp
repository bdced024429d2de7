// The planning options read into the planner's values before any step runs,
// and the planner's errors worded with the command line's options and exit
// statuses.
#include "plan_options.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "exit_status.h"
#include "number_text.h"

namespace quovara::cli {
namespace {

// Base of the tests that read option texts.
class PlanOptionsTest : public ::testing::Test {
protected:
    // The decimal separator is a setting shared by the whole process; setting it before each test
    // keeps the results independent of the tests that ran earlier.
    void SetUp() override { setDecimalSeparator('.'); }
};

// Sets the options together and checks the values that come out, so a value stored in the wrong
// member would show.
TEST_F(PlanOptionsTest, ReadsEveryValueOnce) {
    PlanOptions options;
    options.target = "dvd5";
    // Two reserves in different unit systems, kept as separate entries in their order and not
    // summed here: 0.5MiB is 524288 bytes.
    options.reserves = {"20MB", "0.5MiB"};
    // The first track is a bare rate; the second adds a codec and a further part after colons.
    options.tracks = {"128", "96:opus:48000"};
    options.width = "1920";
    options.height = "1080";
    options.fps = "24000/1001";
    options.container = plan::Container::Mp4;
    options.margin = "1.25%";
    options.bFrames = false;
    options.videoCodec = plan::VideoCodec::Hevc;
    const plan::Plan plan = readPlanOptions(options);
    EXPECT_EQ(plan.target->text('.'), "4700372992");
    // ASSERT and not EXPECT, because the next line indexes the second entry and must not run if
    // there is none. The same holds for the tracks.
    ASSERT_EQ(plan.reserves.size(), 2u);
    EXPECT_EQ(plan.reserves[1].text('.'), "524288");
    ASSERT_EQ(plan.tracks.size(), 2u);
    EXPECT_EQ(plan.tracks[1].rate, readNumber("96"));
    EXPECT_EQ(plan.tracks[1].codec, plan::AudioCodec::Opus);
    EXPECT_EQ(plan.picture->height, readNumber("1080"));
    // The rate keeps its fraction: 24000/1001 has no finite decimal form, so a denominator of 1001
    // shows that it wasn't reduced to a rounded number.
    EXPECT_EQ(plan.frameRate->exact.denominator, 1001);
    // The percent sign is accepted in the input and is not part of the value.
    EXPECT_EQ(plan.margin.text('.'), "1.25");
    EXPECT_FALSE(plan.bFrames);
    EXPECT_EQ(plan.videoCodec, plan::VideoCodec::Hevc);
}

// --fps alone is read only where a picture or a container uses it.
TEST_F(PlanOptionsTest, FrameRateAloneIsNotRead) {
    PlanOptions options;
    // This text would raise an OptionError if it were parsed, so a normal return proves that it
    // was left alone.
    options.fps = "not a rate";
    EXPECT_FALSE(readPlanOptions(options).frameRate.has_value());
}

struct RefusedOption {
    const char* name;
    // A complete set of options in which one value is wrong, so the error can only come from that
    // one.
    PlanOptions options;
    int status;
    const char* message;  // the start of the message
    friend void PrintTo(const RefusedOption& c, std::ostream* os) { *os << c.name; }
};

// Takes SetUp from the fixture and only the parameter from WithParamInterface; deriving from
// TestWithParam as well would bring in a second ::testing::Test base.
class RefusedOptionTest : public PlanOptionsTest,
                          public ::testing::WithParamInterface<RefusedOption> {};

TEST_P(RefusedOptionTest, NamesTheOptionAndItsStatus) {
    const RefusedOption& c = GetParam();
    try {
        readPlanOptions(c.options);
        FAIL() << "no OptionError";
    } catch (const OptionError& error) {
        EXPECT_EQ(error.status(), c.status);
        // Only the start is compared, since the message may go on with advice; on a mismatch the
        // full text is printed.
        EXPECT_TRUE(error.message().starts_with(c.message)) << error.message();
    }
}

// Starts from default options and lets the callback change them, so a table row states just what
// differs. The parameter is a plain function pointer, so the lambdas passed in can't capture
// anything.
PlanOptions optionsWith(void (*change)(PlanOptions&)) {
    PlanOptions options;
    change(options);
    return options;
}

// The height is fixed at a good value, which leaves the width or the frame rate as the part that
// can be refused.
PlanOptions pictureOptions(const char* width, const char* fps) {
    PlanOptions options;
    options.width = width;
    options.height = "576";
    options.fps = fps;
    return options;
}

// Sizes and codec names end in the usage status, malformed or out-of-range numbers in the
// not-a-number status. Where an option is repeated, the bad value comes second, so the message
// must quote the value at fault and not the first one.
const RefusedOption kRefused[] = {
    {"Target", optionsWith([](PlanOptions& o) { o.target = "4.7XB"; }), kExitUsage,
     "--target: '4.7XB'"},
    {"Reserve", optionsWith([](PlanOptions& o) {
         o.reserves = {"1MB", "x"};
     }),
     kExitUsage, "--reserve: 'x'"},
    {"TrackCodec", optionsWith([](PlanOptions& o) { o.tracks = {"125:flac"}; }), kExitUsage,
     "--track: '125:flac' names no sound codec"},
    {"TrackRate", optionsWith([](PlanOptions& o) {
         o.tracks = {"128", "x"};
     }),
     kExitNotANumber, "--track: 'x' is not a valid floating point value"},
    {"Width", pictureOptions("720px", "25"), kExitNotANumber,
     "--width: '720px' is not a valid floating point value"},
    {"FrameRateOfPicture", pictureOptions("720", "24000/x"), kExitNotANumber,
     "--fps: '24000/x' is neither a number nor a fraction N/D"},
    {"FrameRateOfContainer", optionsWith([](PlanOptions& o) {
         // The container is what causes the frame rate to be read; with --fps alone the "0" would
         // go unnoticed.
         o.container = plan::Container::Avi;
         o.fps = "0";
     }),
     kExitNotANumber, "--fps: '0' is no frame rate: it must be more than 0"},
    {"Margin", optionsWith([](PlanOptions& o) {
         o.container = plan::Container::Avi;
         o.margin = "101";
     }),
     kExitNotANumber, "--margin: '101' is more than 100 %"},
};
INSTANTIATE_TEST_SUITE_P(PlanOptions, RefusedOptionTest, ::testing::ValuesIn(kRefused),
                         [](const auto& info) { return std::string(info.param.name); });

struct WordedError {
    const char* name;
    // Held through a pointer to the base so that the row keeps the error's derived type; shared,
    // so that the rows can be copied into the test's parameters.
    std::shared_ptr<plan::PlanError> error;
    int status;
    const char* message;
    friend void PrintTo(const WordedError& c, std::ostream* os) { *os << c.name; }
};

class WordedErrorTest : public ::testing::TestWithParam<WordedError> {};

// Here the whole message is compared, because the option prefix and any added hint are what
// optionErrorOf contributes.
TEST_P(WordedErrorTest, EndsInItsStatusWithItsOption) {
    const WordedError& c = GetParam();
    const OptionError worded = optionErrorOf(*c.error);
    EXPECT_EQ(worded.status(), c.status);
    EXPECT_EQ(worded.message(), c.message);
}

using plan::Input;

// The input decides the option and the kind of error decides the status: NotMedia and
// LengthsUnavailable both concern Input::Files and name --length-of, yet they end in different
// statuses. A picture error names three options, because any of them may be the cause. LengthField
// turns a field into the option that fills it, --minutes, and FrameRateUnknown gains the hint to
// use --fps.
const WordedError kWorded[] = {
    {"ReservesOverTarget", std::make_shared<plan::RefusedValue>(Input::Reserve, "too much"),
     kExitUsage, "--reserve: too much"},
    {"NotMedia", std::make_shared<plan::NotMedia>(Input::Files, "'a.txt' is no media"),
     kExitNotANumber, "--length-of: 'a.txt' is no media"},
    {"LengthsUnavailable", std::make_shared<plan::LengthsUnavailable>(Input::Files, "no reader"),
     kExitUnavailable, "--length-of: no reader"},
    {"SoundField", std::make_shared<plan::NotANumber>(Input::SoundField, "'x' is no number"),
     kExitNotANumber, "--sound: 'x' is no number"},
    {"LengthField", std::make_shared<plan::LengthNotPlain>(Field::EditMin, "'1E1'"),
     kExitNotANumber, "--container: the length '1E1' of --minutes is not a plain decimal number"},
    {"FrameRateUnknown",
     std::make_shared<plan::FrameRateUnknown>(Input::Container,
                                              "the frame rate of 'a.flac' is not known"),
     kExitArithmetic,
     "--container: the frame rate of 'a.flac' is not known: give it with --fps (e.g. --fps "
     "24000/1001)"},
    {"Picture", std::make_shared<plan::ArithmeticFailed>(Input::Picture, "division by zero"),
     kExitArithmetic, "--width, --height, --fps: division by zero"},
    {"Encoder", std::make_shared<plan::ArithmeticFailed>(Input::Encoder, "overflow"),
     kExitArithmetic, "--for: overflow"},
};
INSTANTIATE_TEST_SUITE_P(PlanErrors, WordedErrorTest, ::testing::ValuesIn(kWorded),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quovara::cli
