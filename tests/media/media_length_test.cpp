// Reading a media file's length through the probe program: the split into
// the three length fields, and how each answer of the probe (played here by
// small scripts) becomes a length or a refusal that names the file.
#include "media_length.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "number_text.h"

namespace quovara {
namespace {

namespace fs = std::filesystem;

struct SplitCase {
    const char* name;
    int64_t microseconds;
    const char* hours;
    const char* minutes;
    const char* seconds;
    friend void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.name; }
};

class SplitLengthTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitLengthTest, GivesTheThreeFieldTexts) {
    const SplitCase& c = GetParam();
    const LengthTexts texts = SplitLength(c.microseconds);
    EXPECT_EQ(texts.hours, c.hours);
    EXPECT_EQ(texts.minutes, c.minutes);
    EXPECT_EQ(texts.seconds, c.seconds);
}

const SplitCase kSplits[] = {
    {"FilmOfTheFixtures", 3'725'500'000, "1", "2", "5.5"},
    {"SoundOfTheFixtures", 90'250'000, "0", "1", "30.25"},
    // Written as number writing writes every value below 0.0001.
    {"OneMicrosecond", 1, "0", "0", "1E-6"},
    {"JustBelowAMinute", 59'999'999, "0", "0", "59.999999"},
    {"WholeMinute", 60'000'000, "0", "1", "0"},
    {"WholeHour", 3'600'000'000, "1", "0", "0"},
    {"Zero", 0, "0", "0", "0"},
    // Hours keep counting past a day; the largest length the probe can give.
    {"Largest", INT64_MAX, "2562047788", "0", "54.775807"},
};

INSTANTIATE_TEST_SUITE_P(Lengths, SplitLengthTest, ::testing::ValuesIn(kSplits),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SplitLength, WritesSecondsWithTheDecimalSeparator) {
    setDecimalSeparator(',');
    const LengthTexts texts = SplitLength(90'250'000);
    setDecimalSeparator('.');
    EXPECT_EQ(texts.seconds, "30,25");
}

// A scratch folder with a media file (its content does not matter: the probe
// is a script) and probe scripts.
class ProbeAnswers : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/quovara-media-test.XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        folder_ = pattern;
        file_ = (folder_ / "film.mkv").string();
        std::ofstream(file_) << "film";
    }
    void TearDown() override { fs::remove_all(folder_); }

    // A probe that runs `body` as a shell script.
    std::string probe(const std::string& body) {
        const fs::path path = folder_ / ("probe" + std::to_string(++probes_));
        std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
        fs::permissions(path, fs::perms::owner_all);
        return path.string();
    }

    // The message of the refusal, or "" when the length was read.
    template <typename Error>
    std::string refusal(const std::string& file, const std::string& probeBody,
                        int timeout = 10000) {
        try {
            ReadMediaMicroseconds(file, probe(probeBody), timeout);
        } catch (const Error& error) {
            return error.message();
        }
        return "";
    }

    fs::path folder_;
    std::string file_;
    int probes_ = 0;
};

TEST_F(ProbeAnswers, LengthInMicroseconds) {
    EXPECT_EQ(ReadMediaMicroseconds(file_, probe("echo length 3725500000")), 3'725'500'000);
    const LengthTexts texts = ReadMediaLength(file_, probe("echo length 90250000"));
    EXPECT_EQ(texts.minutes + ":" + texts.seconds, "1:30.25");
}

// --details: the probe is asked with the flag before the file, and the facts
// after the length line are read one a line; a malformed or unknown line is
// left out, a refused length still refuses.
TEST_F(ProbeAnswers, DetailsAfterTheLength) {
    const MediaDetails details = ReadMediaDetails(
        file_, probe("[ \"$1\" = --details ] || exit 1\n"
                     "printf 'length 60021000\\nframe-rate 24000 1001\\naudio-ticks 1 1000 48000\\n"
                     "audio-frame-size 1024\\n'"));
    EXPECT_EQ(details.microseconds, 60'021'000);
    ASSERT_TRUE(details.frameRate);
    EXPECT_EQ(details.frameRate->numerator, 24000);
    EXPECT_EQ(details.frameRate->denominator, 1001);
    ASSERT_TRUE(details.audioTicks);
    EXPECT_EQ(details.audioTicks->timeBase.denominator, 1000);
    EXPECT_EQ(details.audioTicks->sampleRate, 48000);
    EXPECT_EQ(details.audioFrameSize, 1024);

    const MediaDetails sparse = ReadMediaDetails(
        file_, probe("printf 'length 5\\nframe-rate 0 1\\nsomething new\\naudio-ticks 1 x 2\\n'"));
    EXPECT_EQ(sparse.microseconds, 5);
    EXPECT_FALSE(sparse.frameRate);
    EXPECT_FALSE(sparse.audioTicks);
    EXPECT_FALSE(sparse.audioFrameSize);

    EXPECT_THROW(ReadMediaDetails(file_, probe("echo not-media")), NotMediaError);
}

TEST_F(ProbeAnswers, RefusalsNameTheFile) {
    const std::string named = "'" + file_ + "' ";
    EXPECT_EQ(refusal<NotMediaError>(file_, "echo not-media"),
              named + "is not a video or audio file");
    EXPECT_EQ(refusal<NotMediaError>(file_, "echo no-duration"), named + "has no duration");
    EXPECT_EQ(refusal<NotMediaError>(file_, "echo not-regular fifo"),
              named + "is a FIFO, not a regular file");
    EXPECT_EQ(refusal<NotMediaError>(file_, "echo cannot-open 13"),
              named + "cannot be opened: Permission denied");
    EXPECT_EQ(refusal<NotMediaError>(file_, "kill -SEGV $$"),
              named + "could not be read: the media reader stopped with signal 11");
}

TEST_F(ProbeAnswers, NoAnswerMeansNoReader) {
    for (const char* body : {"exit 0", "echo length", "echo length -5", "echo length 12x",
                             "echo something else", "exit 3"}) {
        EXPECT_NE(refusal<MediaUnavailableError>(file_, body), "") << body;
    }
    EXPECT_NE(refusal<MediaUnavailableError>(file_, "").find("gave no answer"), std::string::npos);
}

TEST_F(ProbeAnswers, HangingReaderIsStopped) {
    EXPECT_EQ(
        refusal<NotMediaError>(file_, "exec sleep 30", 300),
        "'" + file_ + "' could not be read in time: the media reader was stopped after 300 ms");
}

TEST_F(ProbeAnswers, MissingReaderIsUnavailable) {
    try {
        ReadMediaMicroseconds(file_, (folder_ / "no-such-probe").string());
        FAIL();
    } catch (const MediaUnavailableError& error) {
        EXPECT_NE(error.message().find("cannot start the media reader"), std::string::npos);
    }
}

// What is not a regular file is refused before any reader starts: a FIFO
// with no writer would make even opening it wait.
TEST_F(ProbeAnswers, NotRegularFilesAreRefusedWithoutTheReader) {
    const std::string fifo = (folder_ / "fifo").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string started = (folder_ / "started").string();
    const std::string body = "touch '" + started + "'; echo length 1";
    struct Case {
        std::string path;
        std::string words;
    };
    for (const Case& c : {Case{fifo, "is a FIFO, not a regular file"},
                          Case{folder_.string(), "is a folder, not a file"},
                          Case{"/dev/null", "is a device, not a regular file"},
                          Case{(folder_ / "missing.mkv").string(),
                               "cannot be opened: No such file or directory"}}) {
        EXPECT_EQ(refusal<NotMediaError>(c.path, body), "'" + c.path + "' " + c.words);
    }
    EXPECT_FALSE(fs::exists(started));
}

}  // namespace
}  // namespace quovara
