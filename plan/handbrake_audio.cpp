#include "handbrake_audio.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace quovara::plan {
namespace {

// The bitrates HandBrake accepts, kbit/s, ascending.
constexpr std::array<int64_t, 31> kAllowedBitrates = {
    6,   12,  24,  32,  40,  48,  56,  64,  80,   96,   112,  128,  160,  192,  224, 256,
    320, 384, 448, 512, 576, 640, 768, 960, 1152, 1344, 1536, 2304, 3072, 4608, 6144};

constexpr int64_t kStereoChannels = 2;

// The sample rates Opus can encode at; HandBrake resamples to the nearest.
constexpr std::array<int64_t, 5> kOpusSampleRates = {8000, 12000, 16000, 24000, 48000};

// The sample rate HandBrake encodes at: Opus's nearest (the lower on a tie),
// the others' up to 48 kHz.
int64_t encodedSampleRate(AudioCodec codec, int64_t sampleRate) {
    if (codec != AudioCodec::Opus) return std::min<int64_t>(sampleRate, 48000);
    int64_t best = kOpusSampleRates.front();
    for (int64_t rate : kOpusSampleRates) {
        if (std::llabs(rate - sampleRate) < std::llabs(best - sampleRate)) best = rate;
    }
    return best;
}

// 0 at 32 kHz and above, 1 from 16 kHz, 2 below: how many octaves the
// sample rate lies under the full ones.
int octavesDown(int64_t sampleRate) {
    if (sampleRate < 16000) return 2;
    if (sampleRate < 32000) return 1;
    return 0;
}

struct Limits {
    int64_t low;
    int64_t high;
};

Limits limitsOf(AudioCodec codec, int64_t sampleRate) {
    const int shift = octavesDown(sampleRate);
    const int64_t channels = kStereoChannels;
    switch (codec) {
        case AudioCodec::Aac: {
            // FFmpeg's AAC encoder (av_aac): 32 to 256 kbit/s a channel at
            // full rates, less below 44.1 kHz and at halved rates.
            const int64_t full = 192 + ((sampleRate << shift) >= 44100 ? 64 : 0);
            return {channels * 32, channels * (full >> shift)};
        }
        case AudioCodec::Mp3:
            return {shift < 1 ? 32 : 8, 64 + (shift < 2 ? 96 : 0) + (shift < 1 ? 160 : 0)};
        case AudioCodec::Ac3:
            return {224 * channels / 5, 640};
        case AudioCodec::Opus:
            return {channels * 6, channels * 256};
    }
    return {kAllowedBitrates.front(), kAllowedBitrates.back()};
}

}  // namespace

int64_t handBrakeKeptBitrate(AudioCodec codec, int64_t sampleRate, int64_t kbps) {
    const Limits limits = limitsOf(codec, encodedSampleRate(codec, sampleRate));
    const int64_t high = std::clamp(limits.high, kAllowedBitrates.front(), kAllowedBitrates.back());
    // Lowered to the high limit, then raised to the low one (which wins
    // where they cross), then down to the list.
    const int64_t wanted = std::max(std::min(kbps, high), limits.low);
    int64_t kept = kAllowedBitrates.front();
    for (int64_t allowed : kAllowedBitrates) {
        if (allowed <= wanted) kept = allowed;
    }
    return kept;
}

std::string_view handBrakeAudioEncoder(AudioCodec codec) {
    switch (codec) {
        case AudioCodec::Aac:
            return "av_aac";
        case AudioCodec::Mp3:
            return "mp3";
        case AudioCodec::Ac3:
            return "ac3";
        case AudioCodec::Opus:
            return "opus";
    }
    return "av_aac";
}

}  // namespace quovara::plan
