// What a plan keeps back: the texts of --track and --margin, whether a
// source's sound stays evenly timed, and the reserve of a set of files.
#include "container_plan.h"

#include <gtest/gtest.h>

namespace quovara::plan {
namespace {

constexpr int64_t kSecond = 1'000'000;

TEST(TrackTextTest, CodecAndSampleRateFollowTheRate) {
    const TrackText plain = readTrackText("187.5");
    EXPECT_EQ(plain.rate, "187.5");
    EXPECT_EQ(plain.codec, AudioCodec::Aac);
    EXPECT_EQ(plain.sampleRate, 48000);

    const TrackText mp3 = readTrackText("125:MP3:44100");
    EXPECT_EQ(mp3.rate, "125");
    EXPECT_EQ(mp3.codec, AudioCodec::Mp3);
    EXPECT_EQ(mp3.sampleRate, 44100);

    // The rate's text is left to number reading, whatever it holds.
    EXPECT_EQ(readTrackText("1,5:ac3").rate, "1,5");

    for (const char* wrong : {"125:", "125:flac", "125:aac:", "125:aac:0", "125:aac:-1",
                              "125:aac:48k", "125:aac:48000:1"}) {
        EXPECT_THROW(readTrackText(wrong), PlanTextError) << wrong;
    }
}

TEST(PercentTest, ReadsPlainPercentages) {
    struct Case {
        const char* text;
        char separator;
        const char* written;
    };
    for (const Case& c : {Case{"0.5", '.', "0.5"}, Case{"0,25", ',', "0,25"}, Case{"1%", '.', "1"},
                          Case{"0", '.', "0"}, Case{"100", '.', "100"},
                          Case{"0.1250", '.', "0.125"}, Case{".5", '.', "0.5"}}) {
        EXPECT_EQ(readPercent(c.text, c.separator).text(c.separator), c.written) << c.text;
    }
    for (const char* wrong :
         {"", "%", "-1", "+1", "1e2", "0.12345", "100.01", "1.2.3", "0,5", "half", "1 %"}) {
        EXPECT_THROW(readPercent(wrong, '.'), PlanTextError) << wrong;
    }
}

// Matroska's milliseconds hold FLAC's 4608-sample packets (96 ms) but not
// AAC's 1024 (21.33 ms); ticks of a sample or finer hold every packet.
TEST(EvenAudioTicksTest, PacketsOfWholeTicks) {
    EXPECT_TRUE(evenAudioTicks(1, 48000, 48000, 1024));
    EXPECT_TRUE(evenAudioTicks(1, 96000, 48000, 0));
    EXPECT_TRUE(evenAudioTicks(1, 1000, 48000, 4608));
    EXPECT_FALSE(evenAudioTicks(1, 1000, 48000, 1024));
    EXPECT_FALSE(evenAudioTicks(1, 1000, 44100, 1152));
    EXPECT_FALSE(evenAudioTicks(1, 1000, 48000, 0));   // unknown packet size
    EXPECT_TRUE(evenAudioTicks(8, 375, 48000, 1024));  // AVI: a tick per packet
    EXPECT_FALSE(evenAudioTicks(0, 1000, 48000, 1024));
}

PlanRequest oneHourOnDvd() {
    PlanRequest request;
    request.container = Container::Matroska;
    request.files = {{"film.mkv", 3600 * kSecond, Fraction{25, 1}, true}};
    request.tracks = {{AudioCodec::Aac, 48000, 128'000}};
    request.bytes = 4'700'372'992;
    request.margin = defaultMargin();
    return request;
}

TEST(PlanReserveTest, MarginIsTheShareOfTheBytesRoundedUp) {
    PlanRequest request = oneHourOnDvd();
    EXPECT_EQ(planReserve(request, true).marginBytes, 23'501'865);  // 0.5 % of 4700372992
    request.margin = Percent{0, 0};
    EXPECT_EQ(planReserve(request, true).marginBytes, 0);
    request.margin = Percent{1, 4};  // 0.0001 %
    EXPECT_EQ(planReserve(request, true).marginBytes, 4701);
}

// A set: each file is counted with its own length; the overheads add up.
TEST(PlanReserveTest, ASetCountsEachFile) {
    PlanRequest set = oneHourOnDvd();
    set.files = {{"one.mkv", 1800 * kSecond, Fraction{25, 1}, true},
                 {"two.mkv", 1800 * kSecond, Fraction{25, 1}, true}};
    const PlanReserve reserve = planReserve(set, true);
    ASSERT_EQ(reserve.files.size(), 2u);
    EXPECT_EQ(reserve.files[0].counts.videoFrames, 45000);
    EXPECT_EQ(reserve.containerBytes,
              reserve.files[0].overhead.total() + reserve.files[1].overhead.total());
    // Two files carry two sets of headers and flush two sound packets.
    EXPECT_GT(reserve.containerBytes, planReserve(oneHourOnDvd(), true).containerBytes);
}

TEST(PlanReserveTest, RefusesWhatCannotBePlanned) {
    PlanRequest noRate = oneHourOnDvd();
    noRate.files[0].frameRate.reset();
    EXPECT_THROW(planReserve(noRate, true), ReserveError);

    PlanRequest tooSmall = oneHourOnDvd();
    tooSmall.bytes = 1'000'000;
    EXPECT_THROW(planReserve(tooSmall, true), ReserveError);
    // find-space has nothing to leave room in.
    EXPECT_NO_THROW(planReserve(tooSmall, false));

    PlanRequest opusInAvi = oneHourOnDvd();
    opusInAvi.container = Container::Avi;
    opusInAvi.tracks[0].codec = AudioCodec::Opus;
    EXPECT_THROW(planReserve(opusInAvi, true), ReserveError);
}

}  // namespace
}  // namespace quovara::plan
