// The video codec a plan is for: what its encoders write into the
// container's track header, whether its frames come out of decoding order
// (B-frames, and with them MP4's composition offsets), the name HandBrake
// gives its encoder, and a word of advice printed with the plan.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quovara::plan {

enum class VideoCodec { H264, Hevc, Vp9, Av1 };

// "h264", "hevc", "vp9", "av1"; any case.
std::optional<VideoCodec> videoCodecNamed(std::string_view name);
std::string_view nameOf(VideoCodec codec);
// "h264, hevc, vp9, av1": for help and messages.
std::string videoCodecList();

struct VideoCodecFacts {
    VideoCodec codec;
    std::string_view name;
    // Room for the codec's private data (decoder configuration) in the
    // track header, as the encoder writes it at its defaults and the muxer
    // stores it; docs/container-overhead.md lists what was measured.
    int64_t privateDataBytes;
    // Whether the encoder reorders frames by default (x264's and x265's
    // B-frames; libvpx's hidden alternate references and libaom's do not
    // reorder the container's timestamps).
    bool bFrames;
    std::string_view handBrakeEncoder;  // HandBrakeCLI's -e
    std::string_view advice;
};

const VideoCodecFacts& factsOf(VideoCodec codec);

}  // namespace quovara::plan
