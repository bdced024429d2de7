// The container overhead model on its own: packet counts, refusals, and the
// switches that large files make (64-bit chunk offsets, OpenDML).
#include "container_overhead.h"

#include <gtest/gtest.h>

namespace quovara::plan {
namespace {

using enum AudioCodec;
using enum Container;

constexpr int64_t kSecond = 1'000'000;

StreamSet oneHour(int64_t fileBytes) {
    StreamSet streams;
    streams.microseconds = 3600 * kSecond;
    streams.video = VideoStream{{25, 1}, true, 250, 250'000};
    streams.audio = {{Aac, 48000, 16'000}};
    streams.fileBytes = fileBytes;
    return streams;
}

struct CountCase {
    const char* name;
    int64_t microseconds;
    Fraction rate;
    AudioCodec codec;
    int64_t sampleRate;
    int64_t frames;
    int64_t packets;
};

class PacketCountTest : public testing::TestWithParam<CountCase> {};

// Frames round up; sound packets hold the priming samples and the length's
// samples, plus the packet that the end flushes.
TEST_P(PacketCountTest, CountsFramesAndPackets) {
    const CountCase& c = GetParam();
    StreamSet streams;
    streams.microseconds = c.microseconds;
    streams.video = VideoStream{c.rate, true, 250, 0};
    streams.audio = {{c.codec, c.sampleRate, 0}};
    const PacketCounts counts = countPackets(streams);
    EXPECT_EQ(counts.videoFrames, c.frames);
    EXPECT_EQ(counts.audioPackets.at(0), c.packets);
}

INSTANTIATE_TEST_SUITE_P(
    Lengths, PacketCountTest,
    testing::Values(
        // 60 s of AAC: (2880000 + 1024) / 1024 = 2813.5, up to 2814, + 1.
        CountCase{"minute_aac", 60 * kSecond, {25, 1}, Aac, 48000, 1500, 2815},
        // 23.976 fps: 60 s is 1438.56 frames, so 1439.
        CountCase{"film_rate", 60 * kSecond, {24000, 1001}, Mp3, 44100, 1439, 2299},
        // One microsecond more than a whole frame needs a frame more.
        CountCase{"just_over", 40'001, {25, 1}, Ac3, 48000, 2, 3},
        CountCase{"opus_hour", 3600 * kSecond, {60, 1}, Opus, 48000, 216'000, 180'002}),
    [](const testing::TestParamInfo<CountCase>& info) { return std::string(info.param.name); });

struct RefusalCase {
    const char* name;
    Container container;
    StreamSet streams;
};

class RefusalTest : public testing::TestWithParam<RefusalCase> {};

TEST_P(RefusalTest, RefusesWithAReason) {
    const RefusalCase& c = GetParam();
    EXPECT_THROW(containerOverhead(c.container, c.streams), OverheadError);
}

StreamSet with(void (*change)(StreamSet&)) {
    StreamSet streams = oneHour(1'000'000'000);
    change(streams);
    return streams;
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, RefusalTest,
    testing::Values(
        RefusalCase{"zero_frame_rate", Matroska, with([](StreamSet& s) {
                        s.video->frameRate = {0, 1};
                    })},
        RefusalCase{"negative_frame_rate", Mp4, with([](StreamSet& s) {
                        s.video->frameRate = {-25, 1};
                    })},
        RefusalCase{"zero_denominator", Avi, with([](StreamSet& s) {
                        s.video->frameRate = {25, 0};
                    })},
        RefusalCase{"zero_length", Matroska, with([](StreamSet& s) { s.microseconds = 0; })},
        RefusalCase{"zero_sample_rate", Mp4, with([](StreamSet& s) { s.audio[0].sampleRate = 0; })},
        RefusalCase{"aac_in_webm", WebM, with([](StreamSet&) {})},
        RefusalCase{"opus_in_avi", Avi, with([](StreamSet& s) { s.audio[0].codec = Opus; })},
        RefusalCase{"length_beyond_64_bits", Mp4,
                    with([](StreamSet& s) { s.microseconds = INT64_MAX / 2; })}),
    [](const testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

// Past 4 GiB, MP4's chunk offsets take 8 bytes instead of 4.
TEST(ContainerOverheadTest, Mp4ChunkOffsetsWidenPastFourGibibytes) {
    const int64_t small = containerOverhead(Mp4, oneHour(4'294'967'295)).total();
    const int64_t large = containerOverhead(Mp4, oneHour(4'294'967'296)).total();
    // One hour at 25 fps with AAC: the tracks alternate, about 90000 chunks
    // each, 4 bytes more per chunk.
    EXPECT_GT(large - small, 4 * 2 * 85'000);
    EXPECT_LT(large - small, 4 * 2 * 95'000);
}

// Past 1 GiB, AVI adds OpenDML indexes (8 bytes a chunk) and RIFF lists,
// and idx1 covers only the first GiB.
TEST(ContainerOverheadTest, AviAddsOpenDmlIndexesPastOneGibibyte) {
    const Overhead small = containerOverhead(Avi, oneHour(1'073'741'824));
    const Overhead large = containerOverhead(Avi, oneHour(2'147'483'648));
    const int64_t chunks = 90'000 + 168'752 + 2;
    EXPECT_EQ(small.indexes, 16 * chunks);
    EXPECT_EQ(small.grouping, 0);
    EXPECT_EQ(large.grouping, 24);
    EXPECT_NEAR(static_cast<double>(large.indexes), 8.0 * chunks + 16.0 * chunks / 2, 200.0);
}

// Matroska's block headers grow by a byte once blocks pass 16 KiB: a high
// bitrate costs more framing per frame than a low one.
TEST(ContainerOverheadTest, MatroskaBlockHeadersFollowThePacketSize) {
    StreamSet low = oneHour(1'000'000'000);
    low.video->bytesPerSecond = 100'000;  // 4000 bytes a frame
    StreamSet high = low;
    high.video->bytesPerSecond = 1'000'000;  // 40000 bytes a frame
    const int64_t frames = 90'000;
    EXPECT_EQ(containerOverhead(Matroska, high).framing - containerOverhead(Matroska, low).framing,
              frames);
}

// A codec's private data takes the place of the room kept for x264's in
// every container's video track, and nothing else changes.
TEST(ContainerOverheadTest, VideoTrackHoldsTheCodecsPrivateData) {
    for (const Container container : {Matroska, Mp4, Avi}) {
        const StreamSet h264 = oneHour(1'000'000'000);
        StreamSet hevc = h264;
        hevc.video->privateDataBytes = 3072;
        const Overhead withH264 = containerOverhead(container, h264);
        const Overhead withHevc = containerOverhead(container, hevc);
        EXPECT_EQ(withHevc.headers - withH264.headers, 3072 - kH264PrivateDataBytes)
            << nameOf(container);
        EXPECT_EQ(withHevc.total() - withH264.total(), 3072 - kH264PrivateDataBytes)
            << nameOf(container);
    }
}

}  // namespace
}  // namespace quovara::plan
