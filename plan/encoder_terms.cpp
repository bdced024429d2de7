/*
 * Turns bitrates in Kbit of 1024 bits into the numbers an encoder takes and the argument text that
 * carries them. encoderTerms chooses the conversion: bitsPerSecond for ffmpeg, decimalKilobits for
 * x264 and HandBrake, whose sound rates then pass through handBrakeKeptBitrate. The converted
 * numbers are stored in the terms first and the text is built from those stored values, so a plan
 * that reads the numbers sees what the encoder is told.
 */
#include "encoder_terms.h"

#include <array>

#include "handbrake_audio.h"
#include "plain_text.h"
#include "table_lookup.h"

namespace quovara::plan {
namespace {

// The encoders' names.
constexpr std::array<NamedValue<Encoder>, 3> kEncoderNames = {{
    {"ffmpeg", Encoder::Ffmpeg},
    {"x264", Encoder::X264},
    {"handbrake", Encoder::HandBrake},
}};

const Extended kBitsPerKbit = Extended::fromInt64(1024);
constexpr int64_t kEncoderKilo = 1000;

// n = quotient * d + remainder with 0 <= remainder < d (d > 0): division
// rounding towards minus infinity, without overflow near INT64_MIN.
struct FloorDivision {
    int64_t quotient;
    int64_t remainder;
};

// C++ division truncates towards zero, so a negative remainder is moved up by d and the quotient
// down by one: -1500 by 1000 gives -1 and -500, then -2 and 500.
FloorDivision floorDivide(int64_t n, int64_t d) {
    const int64_t truncated = n / d;
    const int64_t rest = n % d;  // the sign of n
    if (rest < 0) return {truncated - 1, rest + d};
    return {truncated, rest};
}

std::string joined(const std::vector<int64_t>& values, std::string_view separator) {
    std::string text;
    for (int64_t value : values) {
        if (!text.empty()) text += separator;
        text += digitsOf(value);
    }
    return text;
}

// `tracks` is read at the indexes of `sound`, so it needs at least as many entries, in the same
// order.
std::string ffmpegArguments(int64_t video, const std::vector<int64_t>& sound,
                            const std::vector<SoundTerm>& tracks) {
    std::string text = "-b:v " + digitsOf(video);
    const bool oneTrack = sound.size() == 1;
    for (std::size_t i = 0; i < sound.size(); ++i) {
        // Two tracks give -b:a:0 and -b:a:1, counted from 0; a single one gives plain -b:a.
        const std::string stream = oneTrack ? "" : ":" + std::to_string(i);
        text += " -b:a" + stream + " " + digitsOf(sound[i]);
        if (tracks[i].codec == AudioCodec::Opus) {
            text += oneTrack ? " -vbr constrained" : " -vbr:a" + stream + " constrained";
        }
    }
    return text;
}

std::string handBrakeArguments(int64_t video, const std::vector<int64_t>& sound,
                               const std::vector<SoundTerm>& tracks,
                               std::optional<VideoCodec> videoCodec) {
    std::string text = "--vb " + digitsOf(video);
    if (videoCodec) text += " -e " + std::string(factsOf(*videoCodec).handBrakeEncoder);
    // HandBrakeCLI encodes the source's first sound track unless told which.
    if (sound.size() > 1) {
        // HandBrake counts tracks from 1, so three sounds give -a 1,2,3.
        std::vector<int64_t> numbers;
        for (std::size_t i = 1; i <= sound.size(); ++i) numbers.push_back(static_cast<int64_t>(i));
        text += " -a " + joined(numbers, ",");
    }
    std::string encoders;
    // One name per track even when codecs repeat, because -E and --ab are matched by position.
    for (const SoundTerm& track : tracks) {
        if (!encoders.empty()) encoders += ",";
        encoders += handBrakeAudioEncoder(track.codec);
    }
    return text + " --ab " + joined(sound, ",") + " -E " + encoders + " --two-pass";
}

}  // namespace

std::optional<Encoder> encoderNamed(std::string_view name) {
    return valueNamed(kEncoderNames, name);
}

std::string_view nameOf(Encoder encoder) { return nameOfValue(kEncoderNames, encoder); }

int64_t bitsPerSecond(Extended kbit) { return (kbit * kBitsPerKbit).roundToInt64(); }

int64_t decimalKilobits(Extended kbit) {
    // 1. The exact bits per second w = n + f, n whole, 0 <= f < 1.
    const Extended bits = kbit * kBitsPerKbit;
    const int64_t whole = bits.floorToInt64();
    // Kept apart from the whole bits, since any fraction lifts a remainder of 500 above the half.
    const bool hasFraction = bits != Extended::fromInt64(whole);
    // 2. n = 1000 q + r with 0 <= r < 1000, so the kbit/s are q + (r + f) / 1000.
    const auto [thousands, remainder] = floorDivide(whole, kEncoderKilo);
    // 3. (r + f) / 1000 against one half: r + f < 500 exactly when r < 500, and
    //    the half itself (r = 500, f = 0) goes to the even neighbour.
    const bool above = remainder > 500 || (remainder == 500 && hasFraction);
    const bool tie = remainder == 500 && !hasFraction;
    // Ties go to even: 62500 bits/s stays at 62, while 63500 becomes 64. The test is != 0 because
    // an odd negative quotient leaves -1, not 1.
    const bool roundUp = above || (tie && thousands % 2 != 0);
    return roundUp ? thousands + 1 : thousands;
}

EncoderTerms encoderTerms(Encoder encoder, Extended video, const std::vector<SoundTerm>& sounds,
                          std::optional<VideoCodec> videoCodec) {
    EncoderTerms terms;
    switch (encoder) {
        case Encoder::Ffmpeg:
            terms.unit = "bit/s";
            terms.video = bitsPerSecond(video);
            for (const SoundTerm& sound : sounds) terms.sound.push_back(bitsPerSecond(sound.rate));
            terms.arguments = ffmpegArguments(terms.video, terms.sound, sounds);
            break;
        case Encoder::X264:
            // x264 encodes the picture only.
            terms.unit = "kbit/s";
            terms.video = decimalKilobits(video);
            terms.arguments = "--bitrate " + digitsOf(terms.video);
            break;
        case Encoder::HandBrake:
            terms.unit = "kbit/s";
            terms.video = decimalKilobits(video);
            for (const SoundTerm& sound : sounds) {
                // Rounded to kbit/s before the move to HandBrake's list: AAC at 48000 Hz and 128
                // Kbit is 131072 bits/s, so 131, which is kept as 128.
                terms.sound.push_back(handBrakeKeptBitrate(sound.codec, sound.sampleRate,
                                                           decimalKilobits(sound.rate)));
            }
            terms.arguments = handBrakeArguments(terms.video, terms.sound, sounds, videoCodec);
            break;
    }
    return terms;
}

}  // namespace quovara::plan
