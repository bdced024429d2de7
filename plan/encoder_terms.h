// Bitrates in an encoder's own terms. Quovara's Kbit is 1024 bits; ffmpeg
// takes bits per second, x264 and HandBrake kbit/s of 1000 bits. Each
// conversion starts from the exact value of a field, as number reading gives
// it, and rounds once, by the rounding rule (nearest, ties to even).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "container_overhead.h"
#include "extended.h"
#include "video_codec.h"

namespace quovara::plan {

enum class Encoder { Ffmpeg, X264, HandBrake };

std::optional<Encoder> encoderNamed(std::string_view name);
std::string_view nameOf(Encoder encoder);

// kbit x 1024: bits per second. The product is exact (a power of two), so
// the rounding rule is the only rounding. EOverflow, or EInvalidOp beyond
// the signed 64-bit range.
int64_t bitsPerSecond(Extended kbit);

// kbit x 1024 / 1000: kilobits of 1000 bits per second, rounded once. The
// quotient is never formed in floating point: the exact bits per second are
// split into whole bits n and a fraction, n into thousands and the remainder
// r, and r with the fraction decides the rounding in integer arithmetic.
// Fails as bitsPerSecond does.
int64_t decimalKilobits(Extended kbit);

// An encoder's terms: the encoder's arguments, and the numbers in them.
struct EncoderTerms {
    std::string arguments;  // e.g. "-b:v 878592 -b:a 131072"
    std::string unit;       // "bit/s" or "kbit/s" (1000 bits)
    int64_t video = 0;
    std::vector<int64_t> sound;  // one per sound track; none for x264
};

// One sound track's rate in Kbit/s, with what its encoder needs to know.
struct SoundTerm {
    Extended rate;
    AudioCodec codec = AudioCodec::Aac;
    int64_t sampleRate = 48000;
};

// `sounds` holds one rate per sound track, or the one sound bitrate.
// With several tracks ffmpeg gets one -b:a:N per track and HandBrake a list.
// FFmpeg's Opus tracks get -vbr constrained: libopus's default VBR writes
// far less than its rate on simple sound, which a plan would leave unused.
// HandBrake gets the sound bitrates it keeps (handbrake_audio.h), its sound
// encoders, its video encoder where `videoCodec` names one, and two passes.
EncoderTerms encoderTerms(Encoder encoder, Extended video, const std::vector<SoundTerm>& sounds,
                          std::optional<VideoCodec> videoCodec = std::nullopt);

}  // namespace quovara::plan
