// The container overhead model against FFmpeg's real muxers. Short streams
// are made from lavfi sources into NUT files (exact time bases, no overhead
// of their own that matters here), copied into each container with -c copy,
// and the file's bytes beyond its packets are set against the model's
// prediction. One case re-encodes its sound from a Matroska source, where
// the millisecond timestamps make MP4's timing table list every packet.
//
// The streams are tiny (128x72 pictures) and short, so the whole suite
// takes seconds. Without ffmpeg and ffprobe the tests are skipped.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "container_overhead.h"

namespace quovara::plan {
namespace {

namespace fs = std::filesystem;

// How far the prediction may lie above the real overhead, as a share of the
// file: the model reserves for what it cannot know (keyframes at scene cuts,
// the size of each single frame) on the safe side.
constexpr double kMostOverShare = 0.0005;
// How far it may lie below: never by more than a few packet headers.
constexpr int64_t kMostUnderBytes = 64;

struct MuxCase {
    const char* name;
    const char* frameRate;  // as lavfi and ffmpeg take it
    Fraction rate;
    int seconds;
    std::vector<AudioCodec> audio;
    Container container;
    // The sound re-encoded from a Matroska copy of the source: uneven
    // timestamps (only for mp4).
    bool soundFromMatroska = false;
};

std::string shellQuote(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

bool run(const std::string& command) {
    return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

std::string output(const std::string& command) {
    std::string text;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return text;
    char buffer[4096];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) text.append(buffer, got);
    pclose(pipe);
    return text;
}

class Scratch {
public:
    static const fs::path& folder() {
        static Scratch scratch;
        return scratch.path_;
    }

private:
    Scratch() {
        std::string pattern = (fs::temp_directory_path() / "quovara-muxer-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ~Scratch() {
        std::error_code ignored;
        if (!path_.empty()) fs::remove_all(path_, ignored);
    }
    fs::path path_;
};

std::string encoderArguments(AudioCodec codec, int index) {
    const std::string n = std::to_string(index);
    switch (codec) {
        case AudioCodec::Aac:
            return "-c:a:" + n + " aac -b:a:" + n + " 96k";
        case AudioCodec::Mp3:
            return "-c:a:" + n + " libmp3lame -b:a:" + n + " 128k";
        case AudioCodec::Ac3:
            return "-c:a:" + n + " ac3 -b:a:" + n + " 192k";
        case AudioCodec::Opus:
            return "-c:a:" + n + " libopus -b:a:" + n + " 64k";
    }
    return "";
}

int64_t sampleRateOf(AudioCodec codec) { return codec == AudioCodec::Mp3 ? 44100 : 48000; }

// The source of a case: video (x264, or VP9 for WebM) and its sound tracks.
fs::path source(const MuxCase& c) {
    const bool webm = c.container == Container::WebM;
    std::string key = std::string(webm ? "vp9" : "x264") + "-" + std::to_string(c.rate.numerator) +
                      "-" + std::to_string(c.rate.denominator) + "-" + std::to_string(c.seconds);
    for (AudioCodec codec : c.audio) key += "-" + std::string(nameOf(codec));
    const fs::path file = Scratch::folder() / (key + ".nut");
    if (fs::exists(file)) return file;

    std::string command =
        "ffmpeg -nostdin -y -f lavfi -i " + shellQuote(std::string("testsrc2=size=128x72:rate=") +
                                                       c.frameRate + ",noise=alls=30:allf=t");
    std::string maps = " -map 0:v";
    std::string codecs;
    for (std::size_t i = 0; i < c.audio.size(); ++i) {
        command +=
            " -f lavfi -i anoisesrc=r=" + std::to_string(sampleRateOf(c.audio[i])) + ":a=0.1";
        maps += " -map " + std::to_string(i + 1) + ":a";
        codecs += " " + encoderArguments(c.audio[i], static_cast<int>(i));
    }
    command += maps + " -t " + std::to_string(c.seconds);
    command += webm ? " -c:v libvpx-vp9 -deadline realtime -cpu-used 8 -b:v 400k"
                    : " -c:v libx264 -preset superfast -b:v 400k";
    command += codecs + " " + shellQuote(file.string());
    if (!run(command)) return {};
    return file;
}

std::string extensionOf(Container container) {
    return container == Container::Matroska ? "mkv" : std::string(nameOf(container));
}

struct Measured {
    int64_t fileBytes = 0;
    std::vector<int64_t> streamBytes;  // payload per stream, in stream order
};

Measured measure(const fs::path& file) {
    Measured measured;
    measured.fileBytes = static_cast<int64_t>(fs::file_size(file));
    std::istringstream lines(
        output("ffprobe -v error -show_entries packet=stream_index,size -of csv=p=0 " +
               shellQuote(file.string())));
    std::string line;
    while (std::getline(lines, line)) {
        const std::size_t comma = line.find(',');
        if (comma == std::string::npos) continue;
        const auto stream = static_cast<std::size_t>(std::stoll(line.substr(0, comma)));
        if (measured.streamBytes.size() <= stream) measured.streamBytes.resize(stream + 1, 0);
        measured.streamBytes[stream] += std::stoll(line.substr(comma + 1));
    }
    return measured;
}

fs::path mux(const MuxCase& c, const fs::path& from) {
    const fs::path file =
        Scratch::folder() / (std::string(c.name) + "." + extensionOf(c.container));
    std::string command = "ffmpeg -nostdin -y -i " + shellQuote(from.string()) + " -map 0 -c copy";
    if (c.soundFromMatroska) {
        // Sound re-encoded from a Matroska copy inherits its millisecond
        // timestamps; the video comes from the source, as an encoder's would.
        const fs::path matroska = Scratch::folder() / (std::string(c.name) + "-source.mkv");
        if (!run(command + " " + shellQuote(matroska.string()))) return {};
        command = "ffmpeg -nostdin -y -i " + shellQuote(from.string()) + " -i " +
                  shellQuote(matroska.string()) + " -map 0:v -map 1:a -c:v copy";
        for (std::size_t i = 0; i < c.audio.size(); ++i)
            command += " " + encoderArguments(c.audio[i], static_cast<int>(i));
    }
    // AVI takes its time base from -r; without it FFmpeg fills the gaps of
    // a finer time base with empty chunks, which an encode does not have.
    if (c.container == Container::Avi) command += std::string(" -r ") + c.frameRate;
    if (!run(command + " " + shellQuote(file.string()))) return {};
    return file;
}

void PrintTo(const MuxCase& c, std::ostream* os) { *os << c.name; }

class ContainerMuxerTest : public testing::TestWithParam<MuxCase> {};

TEST_P(ContainerMuxerTest, PredictsTheBytesBeyondThePackets) {
    if (!run("ffmpeg -version") || !run("ffprobe -version")) GTEST_SKIP() << "no ffmpeg";
    const MuxCase& c = GetParam();
    ASSERT_FALSE(Scratch::folder().empty());
    const fs::path from = source(c);
    ASSERT_FALSE(from.empty()) << "ffmpeg could not make the source";
    const fs::path file = mux(c, from);
    ASSERT_FALSE(file.empty()) << "ffmpeg could not mux the source";
    const Measured measured = measure(file);
    ASSERT_EQ(measured.streamBytes.size(), c.audio.size() + 1);

    int64_t payload = 0;
    for (int64_t bytes : measured.streamBytes) payload += bytes;
    const int64_t actual = measured.fileBytes - payload;

    StreamSet streams;
    streams.microseconds = int64_t{c.seconds} * 1'000'000;
    streams.video = VideoStream{c.rate, true, 250, measured.streamBytes[0] / c.seconds};
    for (std::size_t i = 0; i < c.audio.size(); ++i) {
        streams.audio.push_back(
            {c.audio[i], sampleRateOf(c.audio[i]), measured.streamBytes[i + 1] / c.seconds});
    }
    streams.unevenAudioTimestamps = c.soundFromMatroska;
    streams.fileBytes = measured.fileBytes;
    const int64_t predicted = containerOverhead(c.container, streams).total();

    const double share =
        static_cast<double>(predicted - actual) / static_cast<double>(measured.fileBytes);
    RecordProperty("predicted", std::to_string(predicted));
    RecordProperty("actual", std::to_string(actual));
    std::printf("%s: file %lld, overhead %lld, predicted %lld (%+.4f %% of the file)\n", c.name,
                static_cast<long long>(measured.fileBytes), static_cast<long long>(actual),
                static_cast<long long>(predicted), share * 100);
    EXPECT_GE(predicted, actual - kMostUnderBytes);
    EXPECT_LE(share, kMostOverShare);
}

const Fraction kFilm{24000, 1001};
const Fraction kPal{25, 1};
const Fraction kNtsc{30000, 1001};
const Fraction kSixty{60, 1};

using enum AudioCodec;
using enum Container;

INSTANTIATE_TEST_SUITE_P(
    Muxers, ContainerMuxerTest,
    testing::Values(MuxCase{"mkv_film_aac", "24000/1001", kFilm, 20, {Aac}, Matroska},
                    MuxCase{"mkv_sixty_two_tracks", "60", kSixty, 10, {Aac, Ac3}, Matroska},
                    MuxCase{"mkv_pal_mp3", "25", kPal, 20, {Mp3}, Matroska},
                    MuxCase{"mkv_ntsc_opus", "30000/1001", kNtsc, 10, {Opus}, Matroska},
                    MuxCase{"webm_pal_opus", "25", kPal, 20, {Opus}, WebM},
                    MuxCase{"mp4_film_aac", "24000/1001", kFilm, 20, {Aac}, Mp4},
                    MuxCase{"mp4_sixty_two_tracks", "60", kSixty, 10, {Aac, Ac3}, Mp4},
                    MuxCase{"mp4_pal_mp3", "25", kPal, 20, {Mp3}, Mp4},
                    MuxCase{
                        "mp4_ntsc_aac_from_matroska", "30000/1001", kNtsc, 20, {Aac}, Mp4, true},
                    MuxCase{"avi_film_aac", "24000/1001", kFilm, 20, {Aac}, Avi},
                    MuxCase{"avi_pal_mp3", "25", kPal, 20, {Mp3}, Avi},
                    MuxCase{"avi_sixty_two_tracks", "60", kSixty, 10, {Aac, Ac3}, Avi}),
    [](const testing::TestParamInfo<MuxCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quovara::plan
