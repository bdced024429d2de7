// HandBrake's MP4 layout: the video timing entries of its 90 kHz clock, and
// the whole overhead against files that HandBrakeCLI 1.6.1 wrote.
#include <gtest/gtest.h>

#include "container_overhead.h"

namespace quovara::plan {
namespace {

using enum AudioCodec;
using enum Container;

constexpr int64_t kSecond = 1'000'000;
constexpr Fraction kFilm{24000, 1001};

struct TimingCase {
    const char* name;
    Fraction rate;
    int64_t frames;
    int64_t entries;
};

class HandBrakeTimingTest : public testing::TestWithParam<TimingCase> {};

// One entry per run of equal frame durations, and two for the first frames.
TEST_P(HandBrakeTimingTest, CountsRunsOfFrameDurations) {
    const TimingCase& c = GetParam();
    EXPECT_EQ(handBrakeVideoTimingEntries(c.rate, c.frames), c.entries);
}

INSTANTIATE_TEST_SUITE_P(
    Rates, HandBrakeTimingTest,
    testing::Values(
        // 3600 and 3003 ticks a frame: every duration the same.
        TimingCase{"pal", {25, 1}, 1500, 3}, TimingCase{"ntsc", {30000, 1001}, 1800, 3},
        // 3753.75 ticks: 3753 then three of 3754, two runs every four
        // frames. HandBrake's files had 721 entries for 1439 frames and
        // 3599 for 7193.
        TimingCase{"film_minute", kFilm, 1439, 722},
        TimingCase{"film_five_minutes", kFilm, 7193, 3599},
        // Two hours: many periods of the durations' pattern, and a part.
        TimingCase{"film_two_hours", kFilm, 172'627, 86'316},
        // 1501.5 ticks: the duration changes with every frame.
        TimingCase{"ntsc_double", {60000, 1001}, 3600, 3602},
        TimingCase{"shorter_than_a_period", kFilm, 3, 4}, TimingCase{"one_frame", {30, 1}, 1, 3},
        TimingCase{"no_frames", {25, 1}, 0, 0}),
    [](const testing::TestParamInfo<TimingCase>& info) { return std::string(info.param.name); });

// What HandBrakeCLI 1.6.1 wrote, x264 with its B-frames and AAC from noisy
// Matroska sources: the container's bytes (file less the streams' packets,
// so a chapter track's titles count as container).
struct FileCase {
    const char* name;
    int64_t microseconds;
    Fraction rate;
    int tracks;
    int64_t fileBytes;
    int64_t containerBytes;
};

StreamSet handBrakeStreams(const FileCase& c) {
    StreamSet streams;
    streams.microseconds = c.microseconds;
    streams.video = VideoStream{c.rate, true, 250, 110'000};
    streams.audio.assign(static_cast<std::size_t>(c.tracks), {Aac, 48000, 16'000});
    streams.unevenAudioTimestamps = false;
    streams.fileBytes = c.fileBytes;
    streams.muxer = Muxer::HandBrake;
    return streams;
}

class HandBrakeFileTest : public testing::TestWithParam<FileCase> {};

// Never under what HandBrake wrote, and over by at most 0.01 % of the file
// and 1 KiB (the room for a chapter track that most of these files do not
// have).
TEST_P(HandBrakeFileTest, ReservesWhatHandBrakeWrote) {
    const FileCase& c = GetParam();
    const int64_t predicted = containerOverhead(Mp4, handBrakeStreams(c)).total();
    EXPECT_GE(predicted, c.containerBytes);
    EXPECT_LE(predicted - c.containerBytes, c.fileBytes / 10'000 + 1024);
}

INSTANTIATE_TEST_SUITE_P(
    Measured, HandBrakeFileTest,
    testing::Values(FileCase{"film_minute_two_aac", 60'040'000, kFilm, 2, 8'558'717, 77'154},
                    FileCase{"film_five_minutes_aac", 300'029'000, kFilm, 1, 38'839'350, 243'579},
                    FileCase{"pal_minute_aac", 60'021'000, {25, 1}, 1, 7'799'040, 48'422},
                    // A source with three chapters: a chapter track.
                    FileCase{"pal_chapters_aac", 20'031'000, {25, 1}, 1, 1'615'023, 17'792}),
    [](const testing::TestParamInfo<FileCase>& info) { return std::string(info.param.name); });

// HandBrake's Matroska and AVI come out as FFmpeg's; its MP4 holds more.
TEST(HandBrakeLayoutTest, ChangesMp4Only) {
    StreamSet ffmpeg = handBrakeStreams({"", 60 * kSecond, kFilm, 2, 8'000'000, 0});
    ffmpeg.muxer = Muxer::Ffmpeg;
    StreamSet handBrake = ffmpeg;
    handBrake.muxer = Muxer::HandBrake;
    for (const Container container : {Matroska, Avi}) {
        EXPECT_EQ(containerOverhead(container, handBrake).total(),
                  containerOverhead(container, ffmpeg).total())
            << nameOf(container);
    }
    // 1439 frames: a byte each in sdtp, and 722 timing entries where
    // FFmpeg's constant durations take one.
    EXPECT_EQ(containerOverhead(Mp4, handBrake).indexes - containerOverhead(Mp4, ffmpeg).indexes,
              1439 + 8 * 721);
}

}  // namespace
}  // namespace quovara::plan
