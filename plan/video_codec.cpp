#include "video_codec.h"

#include <array>

#include "plain_text.h"
#include "table_lookup.h"

namespace quovara::plan {
namespace {

// Private data as Debian's encoders wrote it at their defaults (a 1 to 2 s
// test picture, 640x360 and 1920x1080): x264's avcC 42 to 48 bytes; x265's
// hvcC 2412 to 2491 bytes, most of it the SEI that lists every setting
// (longer with two-pass and its stats file's path); libvpx-vp9 none in
// Matroska and a 12-byte vpcC in MP4; libaom's av1C 19 bytes, for which
// FFmpeg's Matroska muxer reserves a Void of about 500 bytes until the
// final sequence header is known.
constexpr std::array<VideoCodecFacts, 4> kVideoCodecs = {{
    {VideoCodec::H264, "h264", 64, true, "x264",
     "h264: two-pass x264 keeps its rate; the file comes within the margin of the target"},
    {VideoCodec::Hevc, "hevc", 3072, true, "x265",
     "hevc: x265 writes up to 3 % less video than asked in two passes; its 2.5 KB "
     "header is reserved"},
    {VideoCodec::Vp9, "vp9", 64, false, "VP9",
     "vp9: encode in two passes (libvpx-vp9 -pass 1, -pass 2); it may write a few % "
     "less than asked"},
    {VideoCodec::Av1, "av1", 512, false, "svt_av1",
     "av1: libaom at high speeds (cpu-used 6 and up) can spend 15 % over its rate on "
     "short clips; check the file's size, or encode at a slower speed"},
}};

}  // namespace

std::optional<VideoCodec> videoCodecNamed(std::string_view name) {
    const VideoCodecFacts* facts = entryNamed(kVideoCodecs, lowerCase(name));
    if (facts == nullptr) return std::nullopt;
    return facts->codec;
}

std::string_view nameOf(VideoCodec codec) { return factsOf(codec).name; }

std::string videoCodecList() { return nameList(kVideoCodecs); }

const VideoCodecFacts& factsOf(VideoCodec codec) {
    const VideoCodecFacts* facts = entryWith(kVideoCodecs, &VideoCodecFacts::codec, codec);
    return facts == nullptr ? kVideoCodecs.front() : *facts;
}

}  // namespace quovara::plan
