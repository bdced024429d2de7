// The length of a video or audio file, as the three texts of the length
// fields. The file is read by a separate probe program (quovara-media-length,
// which links FFmpeg's demuxing library); this library only runs it, so a
// program using it loads none of FFmpeg's libraries. Plain C++ on the core.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "errors.h"
#include "field_set.h"

namespace quovara {

// The file is no media: missing, not a regular file, not readable, no audio
// or video in it, or no known length. The message names the file.
class NotMediaError : public Exception {
public:
    using Exception::Exception;
};

// Lengths cannot be read at all: this build has no probe program, or it is
// not where it was installed, or it cannot be started.
class MediaUnavailableError : public Exception {
public:
    using Exception::Exception;
};

struct LengthTexts {
    std::string hours;
    std::string minutes;
    std::string seconds;
};

// Whole hours (no limit), whole minutes (0 to 59) and the seconds with their
// fraction, split in integer arithmetic; the seconds are the core's quotient
// of microseconds by 1000000, written by number writing. microseconds >= 0.
LengthTexts SplitLength(int64_t microseconds);

// Whether this build has the probe program.
bool HaveMediaProbe();

// Where the probe program lies for the running executable: at the same
// place relative to it in the build tree and in an installed tree.
// Throws MediaUnavailableError when this build has none.
std::string MediaProbeBesideExecutable();

// The file's length in microseconds, read by the probe program at `probe`.
// A path that is not a regular file is refused before the probe starts; the
// probe is stopped when it takes longer than `timeoutMilliseconds`.
int64_t ReadMediaMicroseconds(const std::string& file, const std::string& probe,
                              int timeoutMilliseconds = 10000);

struct MediaFraction {
    int64_t numerator = 0;
    int64_t denominator = 1;
};

// The ticks of a stream's timestamps and the sample rate they count.
struct AudioTicks {
    MediaFraction timeBase;  // seconds per tick
    int64_t sampleRate = 0;
};

// What planning an encode of the file needs: its length, the frame rate of
// its first video stream and the timestamps of its first audio stream.
struct MediaDetails {
    int64_t microseconds = 0;
    std::optional<MediaFraction> frameRate;
    std::optional<AudioTicks> audioTicks;
    std::optional<int64_t> audioFrameSize;  // samples per packet, when fixed
};

// ReadMediaMicroseconds, with the details that the probe reports when asked
// (--details); a fact it leaves out stays empty. Refuses as that does.
MediaDetails ReadMediaDetails(const std::string& file, const std::string& probe,
                              int timeoutMilliseconds = 10000);

// ReadMediaMicroseconds, split as the three length fields.
LengthTexts ReadMediaLength(const std::string& file, const std::string& probe);

// Writes a length into the hours, minutes and seconds fields, replacing
// their texts.
void WriteLengthFields(FieldHolder& fields, const LengthTexts& length);

}  // namespace quovara
