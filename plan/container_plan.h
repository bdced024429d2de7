// What a plan keeps back from its target so that the muxed files fit: the
// container's overhead for every file of the set, and a margin for the rate
// control of the encoders. Whole bytes throughout; the model itself is in
// container_overhead.h.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "container_overhead.h"
#include "errors.h"

namespace quovara::plan {

// A track or margin text that names no track or margin.
class PlanTextError : public Exception {
public:
    using Exception::Exception;
};

// A plan that cannot be made: no frame rate, a container overhead and margin
// that leave nothing of the target, a codec the container cannot hold.
class ReserveError : public Exception {
public:
    using Exception::Exception;
};

// A file of the set whose frame rate is not known, so its frames cannot be
// counted.
class UnknownFrameRate : public ReserveError {
public:
    using ReserveError::ReserveError;
};

// A track, RATE[:CODEC[:HZ]]: the rate's text (read by the core's number
// reading, as it always was), and the codec and sample rate of the track,
// by default AAC at 48000 Hz.
struct TrackText {
    std::string rate;
    AudioCodec codec = AudioCodec::Aac;
    int64_t sampleRate = 48000;
};

TrackText readTrackText(std::string_view text);

// A percentage with at most four decimals, 0 to 100: scaled / 10^scale.
struct Percent {
    int64_t scaled = 0;
    unsigned scale = 0;
    std::string text(char separator) const;
};

// The default margin: the rate control of two-pass x264 and FFmpeg's aac
// came within it in every encode measured (docs/container-overhead.md).
Percent defaultMargin();

// Digits with at most one `separator`; "%" may follow.
Percent readPercent(std::string_view text, char separator);

// One file of the set.
struct PlannedFile {
    std::string name;  // the media file, or "" for the length fields
    int64_t microseconds = 0;
    std::optional<Fraction> frameRate;
    bool unevenAudioTimestamps = true;
};

// Whether a source's audio packets, counted in ticks of `numerator /
// denominator` seconds, last a whole number of ticks each: only then do the
// re-encoded packets keep even durations. With MP4's, NUT's and WAV's
// 1/sample-rate ticks they always do; with Matroska's milliseconds only for
// packets of whole milliseconds (FLAC's 4608 samples at 48 kHz, not AAC's
// 1024). `frameSize` 0 stands for unknown.
bool evenAudioTicks(int64_t numerator, int64_t denominator, int64_t sampleRate, int64_t frameSize);

struct PlannedTrack {
    AudioCodec codec = AudioCodec::Aac;
    int64_t sampleRate = 48000;
    int64_t bitsPerSecond = 0;
};

struct PlanRequest {
    Container container = Container::Matroska;
    std::vector<PlannedFile> files;
    std::vector<PlannedTrack> tracks;
    bool bFrames = true;
    int64_t videoPrivateDataBytes = kH264PrivateDataBytes;  // the codec's, video_codec.h
    Muxer muxer = Muxer::Ffmpeg;                            // the client that writes the files
    // What the files may fill together (the target less every reserve), in
    // whole bytes; for find-space, the payload the core predicted.
    int64_t bytes = 0;
    Percent margin;
    // For find-space: the video bitrate in bits per second; otherwise it is
    // estimated from the target.
    std::optional<int64_t> videoBitsPerSecond;
};

struct FilePlan {
    PlannedFile file;
    PacketCounts counts;
    Overhead overhead;
};

struct PlanReserve {
    std::vector<FilePlan> files;
    int64_t containerBytes = 0;  // the files' overheads together
    int64_t marginBytes = 0;     // margin of `bytes`, rounded up
    int64_t total() const { return containerBytes + marginBytes; }
};

// Throws ReserveError when a file has no frame rate, the container cannot hold
// a track's codec, or (with `mustLeaveRoom`) the reserve takes all of the
// bytes.
PlanReserve planReserve(const PlanRequest& request, bool mustLeaveRoom);

// The working as lines of text, for a person to audit; the margin's line
// only when there is one.
std::string workingText(Container container, const PlanReserve& reserve,
                        const std::optional<Percent>& margin, char separator);

}  // namespace quovara::plan
