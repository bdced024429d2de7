// Bitrates in encoders' terms: each converted with one rounding, and the
// arguments to paste.
#include "encoder_terms.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "container_plan.h"
#include "errors.h"
#include "number_text.h"

namespace quovara::plan {
namespace {

// --- Encoder terms -------------------------------------------------------------

struct RateCase {
    const char* name;
    const char* kbit;  // the field's text
    int64_t bitsPerSecond;
    int64_t decimalKilobits;
    friend void PrintTo(const RateCase& c, std::ostream* os) { *os << c.name; }
};

class RateTest : public ::testing::TestWithParam<RateCase> {};

TEST_P(RateTest, ConvertsWithOneRounding) {
    const RateCase& c = GetParam();
    const Extended kbit = readNumber(c.kbit);
    EXPECT_EQ(bitsPerSecond(kbit), c.bitsPerSecond);
    EXPECT_EQ(decimalKilobits(kbit), c.decimalKilobits);
}

// Hand-computed: bits = kbit x 1024 rounded, kbits = kbit x 1.024 rounded,
// both to the nearest whole number with ties to even.
const RateCase kRates[] = {
    {"Whole", "858", 878592, 879},                         // 878.592
    {"Sound", "128", 131072, 131},                         // 131.072
    {"NotRoundedField", "858.074074074074", 878668, 879},  // 878.66785...
    {"ExactThousands", "1953.125", 2000000, 2000},         // 2000 exactly
    {"HalfBitRoundsToEven", "0.0009765625", 1, 0},         // 1 bit; 0.001 kbit
    {"ThreeHalfBits", "0.00146484375", 2, 0},              // 1.5 bits -> 2
    {"FiveHalfBits", "0.00244140625", 2, 0},               // 2.5 bits -> 2
    // kbit x 1.024 exactly halfway: 0.5 goes down to 0, 1.5 up to 2, 2.5 to 2.
    {"TieDownToEven", "0.48828125", 500, 0},
    {"TieUpToEven", "1.46484375", 1500, 2},
    {"TieTwoAndAHalf", "2.44140625", 2500, 2},
    // Just beyond and before a tie, by far less than a double can hold: a
    // computation in 53-bit doubles sees the tie itself and goes to 0.
    {"JustAboveTie", "0.488281250000000001", 500, 1},
    {"JustBelowTie", "1.464843749999999999", 1500, 1},
    {"Negative", "-858", -878592, -879},
    {"NegativeTie", "-0.48828125", -500, 0},
    {"NegativeTieToEvenDown", "-1.46484375", -1500, -2},
    {"Zero", "0", 0, 0},
    // Reads as 2^53 - 1/1024: exactly 2^63 - 1 bits per second.
    {"LargestBits", "9007199254740991.999", 9223372036854775807, 9223372036854776},
};

INSTANTIATE_TEST_SUITE_P(Encoders, RateTest, ::testing::ValuesIn(kRates),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EncoderRates, BeyondSixtyFourBitsFailsAsTheRoundingRuleDoes) {
    const Extended tooMany = readNumber("9007199254740992");  // x 1024 = 2^63
    EXPECT_THROW(bitsPerSecond(tooMany), EInvalidOp);
    EXPECT_THROW(decimalKilobits(tooMany), EInvalidOp);
    EXPECT_THROW(decimalKilobits(readNumber("1E4930")), EOverflow);
}

struct TermsCase {
    const char* name;
    Encoder encoder;
    std::vector<const char*> tracks;  // RATE[:CODEC[:HZ]], as --track takes them
    const char* arguments;
    std::optional<VideoCodec> videoCodec = std::nullopt;
    friend void PrintTo(const TermsCase& c, std::ostream* os) { *os << c.name; }
};

class TermsTest : public ::testing::TestWithParam<TermsCase> {};

TEST_P(TermsTest, PrintsPasteableArguments) {
    const TermsCase& c = GetParam();
    std::vector<SoundTerm> sounds;
    for (const char* text : c.tracks) {
        const TrackText track = readTrackText(text);
        sounds.push_back({readNumber(track.rate), track.codec, track.sampleRate});
    }
    EXPECT_EQ(encoderTerms(c.encoder, readNumber("858"), sounds, c.videoCodec).arguments,
              c.arguments);
}

const TermsCase kTerms[] = {
    {"FfmpegOneSound", Encoder::Ffmpeg, {"128"}, "-b:v 878592 -b:a 131072"},
    {"FfmpegPerTrack",
     Encoder::Ffmpeg,
     {"437.5", "187.5"},
     "-b:v 878592 -b:a:0 448000 -b:a:1 192000"},
    // libopus's default VBR undershoots: its tracks are held to their rate.
    {"FfmpegOpusHoldsItsRate",
     Encoder::Ffmpeg,
     {"125:opus"},
     "-b:v 878592 -b:a 128000 -vbr constrained"},
    {"FfmpegOpusPerTrack",
     Encoder::Ffmpeg,
     {"125", "93.75:opus"},
     "-b:v 878592 -b:a:0 128000 -b:a:1 96000 -vbr:a:1 constrained"},
    {"X264PictureOnly", Encoder::X264, {"128"}, "--bitrate 879"},
    // 131 kbit/s is not among HandBrake's bitrates: it encodes 128.
    {"HandBrakeKeptSound", Encoder::HandBrake, {"128"}, "--vb 879 --ab 128 -E av_aac --two-pass"},
    {"HandBrakeTrackList",
     Encoder::HandBrake,
     {"437.5", "187.5"},
     "--vb 879 -a 1,2 --ab 448,192 -E av_aac,av_aac --two-pass"},
    {"HandBrakeEncodersPerCodec",
     Encoder::HandBrake,
     {"125:opus", "93.75:mp3:44100", "437.5:ac3"},
     "--vb 879 -a 1,2,3 --ab 128,96,448 -E opus,mp3,ac3 --two-pass"},
    {"HandBrakeVideoEncoder",
     Encoder::HandBrake,
     {"125"},
     "--vb 879 -e x265 --ab 128 -E av_aac --two-pass",
     VideoCodec::Hevc},
};

INSTANTIATE_TEST_SUITE_P(Encoders, TermsTest, ::testing::ValuesIn(kTerms),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EncoderTerms, DoNotFollowTheDecimalSeparator) {
    setDecimalSeparator(',');
    const EncoderTerms terms =
        encoderTerms(Encoder::Ffmpeg, readNumber("858,5"), {SoundTerm{readNumber("1E3")}});
    setDecimalSeparator('.');
    EXPECT_EQ(terms.arguments, "-b:v 879104 -b:a 1024000");
}

}  // namespace
}  // namespace quovara::plan
