// The bytes a container adds to the packets of its streams, as FFmpeg 5.1's
// muxers write Matroska/WebM, MP4 and AVI files. A plan reserves them before
// it finds the video bitrate, so that the muxed file fits its target.
//
// Everything is counted in whole bytes and whole packets, in 64-bit integer
// arithmetic that fails loudly rather than wraps. Where the muxer's layout
// depends on what the encoder will do (which frames become keyframes, how
// large a single frame is), the model takes the side that reserves more.
// docs/container-overhead.md describes each layout, its constants and how
// far the model was measured off real files.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "errors.h"

namespace quovara::plan {

// Inputs the model cannot work with: a rate that is zero or negative, a codec
// the container cannot hold, counts beyond 64 bits. The message says which.
class OverheadError : public Exception {
public:
    using Exception::Exception;
};

enum class Container { Matroska, WebM, Mp4, Avi };

// "mkv" (or "matroska"), "webm", "mp4", "avi"; any case.
std::optional<Container> containerNamed(std::string_view name);
std::string_view nameOf(Container container);
// "mkv, webm, mp4, avi": for help and messages.
std::string containerList();

enum class AudioCodec { Aac, Mp3, Ac3, Opus };

// "aac", "mp3", "ac3", "opus"; any case.
std::optional<AudioCodec> audioCodecNamed(std::string_view name);
std::string_view nameOf(AudioCodec codec);
std::string audioCodecList();

// Samples in one packet of the codec: AAC 1024, MP3 1152 (MPEG-1 layer III),
// AC-3 1536, Opus 960 (20 ms at 48 kHz, FFmpeg's libopus default).
int64_t samplesPerPacket(AudioCodec codec);
// Samples the encoder puts before the first real one (encoder delay), which
// shifts the packets' timestamps and adds up to one packet.
int64_t primingSamples(AudioCodec codec);

// N/D, both positive once checked.
struct Fraction {
    int64_t numerator = 0;
    int64_t denominator = 1;
};

// The room that the track headers below keep for x264's 42 to 48 bytes of
// avcC; another codec's private data replaces it.
constexpr int64_t kH264PrivateDataBytes = 64;

struct VideoStream {
    Fraction frameRate;              // frames per second
    bool bFrames = true;             // x264 and x265 use them unless told not to
    int64_t keyframeInterval = 250;  // x264's and x265's default keyint
    int64_t bytesPerSecond = 0;      // mean payload, for the size of packet headers
    // Room for the codec's private data in the track header: x264's avcC
    // by default, the codec's own with video_codec.h.
    int64_t privateDataBytes = kH264PrivateDataBytes;
};

struct AudioStream {
    AudioCodec codec = AudioCodec::Aac;
    int64_t sampleRate = 48000;
    int64_t bytesPerSecond = 0;
};

// The program that drives the muxer, where it changes the layout: HandBrake
// writes MP4 through the same mov muxer as FFmpeg, but with timestamps,
// flags and metadata of its own (docs/container-overhead.md). Matroska and
// AVI come out the same from both.
enum class Muxer { Ffmpeg, HandBrake };

// One file: its length, its streams and where its timestamps come from.
struct StreamSet {
    int64_t microseconds = 0;
    std::optional<VideoStream> video;
    std::vector<AudioStream> audio;
    // Whether the audio packets' timestamps can be uneven: a Matroska or
    // WebM source counts in milliseconds, so re-encoded audio packets get
    // durations that differ by one tick, and MP4 then lists each packet in
    // its timing table. Unknown sources are taken to be uneven.
    bool unevenAudioTimestamps = true;
    // The expected size of the whole file: MP4 switches to 64-bit chunk
    // offsets past 4 GiB, AVI to OpenDML RIFF extensions past 1 GiB.
    int64_t fileBytes = 0;
    Muxer muxer = Muxer::Ffmpeg;
};

// How many packets each stream has: the frames of the length at the frame
// rate (rounded up), and for audio the packets that hold the length's
// samples after the encoder's priming, plus the one that the end flushes.
struct PacketCounts {
    int64_t videoFrames = 0;
    std::vector<int64_t> audioPackets;
};

PacketCounts countPackets(const StreamSet& streams);

// The container's bytes, by what they pay for.
struct Overhead {
    int64_t headers = 0;   // file, segment and track headers, metadata, reserved space
    int64_t framing = 0;   // per packet: block or chunk headers, padding
    int64_t grouping = 0;  // clusters (Matroska), RIFF lists (AVI)
    int64_t indexes = 0;   // cues, sample tables, idx1 and OpenDML indexes
    int64_t total() const { return headers + framing + grouping + indexes; }
};

// Throws OverheadError for a length, rate or sample rate that is zero or
// negative, a codec that the container cannot hold (WebM: Opus only here;
// AVI: no Opus), or counts too large for 64 bits.
Overhead containerOverhead(Container container, const StreamSet& streams);

// The entries of the video's MP4 timing table when HandBrake writes it: it
// stamps frames in 90 kHz ticks at a constant rate, each frame's time
// rounded down to a tick, and the table holds a run of equal durations per
// entry. 90000 ticks divided by the frame rate: whole (25, 29.97, 60 fps)
// gives one run; 3753.75 (23.976 fps) two every four frames; 1501.5 (59.94
// fps) one per frame. Two more for the first frames, whose decoding times
// x264 shifts.
int64_t handBrakeVideoTimingEntries(Fraction frameRate, int64_t frames);

}  // namespace quovara::plan
