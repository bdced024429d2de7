// The sound bitrates HandBrake keeps. HandBrakeCLI takes --ab in kbit/s of
// 1000 bits, but each of its sound encoders accepts only the bitrates of one
// list (6 to 6144 kbit/s, the AC-3 rates and a few more) within limits set
// by the codec, the sample rate and the channels; it moves any other value
// down to the list, after raising or lowering it to the limits. A plan for
// HandBrake uses the bitrate HandBrake keeps, so that the video bitrate is
// found from the sound that will be written.
//
// The mixdown is taken to be stereo, HandBrake's default for stereo and
// surround sources alike.
#pragma once

#include <cstdint>
#include <string_view>

#include "container_overhead.h"

namespace quovara::plan {

// The bitrate, kbit/s of 1000 bits, that HandBrake encodes a stereo track of
// `codec` at `sampleRate` Hz with when it is given `kbps`.
int64_t handBrakeKeptBitrate(AudioCodec codec, int64_t sampleRate, int64_t kbps);

// HandBrakeCLI's name for the encoder of `codec` (its -E).
std::string_view handBrakeAudioEncoder(AudioCodec codec);

}  // namespace quovara::plan
