// The sound bitrates HandBrake keeps. Every row was checked against
// HandBrakeCLI 1.6.1, which reports the bitrate it encodes at in its log.
#include "handbrake_audio.h"

#include <gtest/gtest.h>

#include <string>

namespace quovara::plan {
namespace {

struct KeptCase {
    const char* name;
    AudioCodec codec;
    int64_t sampleRate;
    int64_t asked;  // kbit/s
    int64_t kept;
    friend void PrintTo(const KeptCase& c, std::ostream* os) { *os << c.name; }
};

class HandBrakeKeptTest : public ::testing::TestWithParam<KeptCase> {};

TEST_P(HandBrakeKeptTest, MovesToTheBitrateHandBrakeEncodes) {
    const KeptCase& c = GetParam();
    EXPECT_EQ(handBrakeKeptBitrate(c.codec, c.sampleRate, c.asked), c.kept);
}

const KeptCase kKept[] = {
    // Between two allowed bitrates: down to the lower one.
    {"AacDownToTheList", AudioCodec::Aac, 48000, 131, 128},
    {"AacAllowedStays", AudioCodec::Aac, 48000, 96, 96},
    {"AacJustAboveAllowed", AudioCodec::Aac, 48000, 65, 64},
    // Stereo AAC: 64 to 512 at full rates, 2 x 192 at 22.05 kHz, 2 x 48 at 12 kHz.
    {"AacRaisedToItsLow", AudioCodec::Aac, 48000, 20, 64},
    {"AacLoweredToItsHigh", AudioCodec::Aac, 48000, 600, 512},
    {"AacHalfRateHigh", AudioCodec::Aac, 22050, 200, 192},
    {"AacQuarterRateHigh", AudioCodec::Aac, 12000, 100, 96},
    {"AacAt44100", AudioCodec::Aac, 44100, 300, 256},
    // MP3: 32 to 320 at full rates, at most 160 at half rates.
    {"Mp3RaisedToItsLow", AudioCodec::Mp3, 48000, 20, 32},
    {"Mp3LoweredToItsHigh", AudioCodec::Mp3, 48000, 400, 320},
    {"Mp3HalfRateHigh", AudioCodec::Mp3, 22050, 200, 160},
    // AC-3's low limit, 89 for stereo, is itself moved down the list to 80.
    {"Ac3LowMovesDownTheList", AudioCodec::Ac3, 48000, 50, 80},
    {"Ac3LoweredToItsHigh", AudioCodec::Ac3, 48000, 700, 640},
    // Opus: 12 to 512 for stereo; 44.1 kHz is resampled to 48 kHz.
    {"OpusRaisedToItsLow", AudioCodec::Opus, 48000, 10, 12},
    {"OpusLoweredToItsHigh", AudioCodec::Opus, 48000, 600, 512},
    {"OpusAt44100", AudioCodec::Opus, 44100, 131, 128},
};

INSTANTIATE_TEST_SUITE_P(Codecs, HandBrakeKeptTest, ::testing::ValuesIn(kKept),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quovara::plan
