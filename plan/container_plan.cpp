/*
 * Works out how many bytes of a target size must be held back from the video: the container
 * overhead of each file plus a percentage margin on the whole target. The text readers reject
 * malformed input with PlanTextError; a margin is kept as a whole number with a decimal scale, so
 * no floating point enters the sums. planReserve first adds up the lengths, derives one mean video
 * rate from them, then builds a StreamSet for each file and passes it to countPackets and
 * containerOverhead. workingText prints the resulting PlanReserve and calculates nothing anew.
 */
#include "container_plan.h"

#include <charconv>

#include "decimal_digits.h"
#include "plain_text.h"
#include "whole_numbers.h"

namespace quovara::plan {
namespace {

constexpr unsigned kMostPercentDecimals = 4;

// True only when the whole text is one number: "44100x" stops early and an out-of-range value sets
// the error, so both fail. A minus sign is accepted, so callers check the sign. After a failure
// the value may already be overwritten, as "44100x" leaves 44100.
bool readWhole(std::string_view text, int64_t& value) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && stop == end;
}

int64_t powerOfTen(unsigned exponent) {
    int64_t power = 1;
    for (unsigned i = 0; i < exponent; ++i) power *= 10;
    return power;
}

// a * b / c rounded up, for a, b >= 0 and c > 0, without overflow as long as
// the result and b * c fit: a is split into a multiple of c and a remainder.
int64_t mulDivUp(int64_t a, int64_t b, int64_t c) {
    // With a = 7, b = 3, c = 2: whole is 3 and rest is 1, so 9 + ceil(3 / 2) = 11, which is 21 / 2
    // rounded up. Only the remainder's part needs rounding, because whole * b is exact.
    const int64_t whole = a / c;
    const int64_t rest = a % c;
    int64_t product = 0;
    if (__builtin_mul_overflow(whole, b, &product)) {
        throw ReserveError("the plan's numbers do not fit in 64 bits");
    }
    const int64_t restProduct = rest * b;  // rest < c, and b * c fits
    return product + ceilDiv(restProduct, c);
}

std::string countText(const std::vector<int64_t>& counts) {
    std::string text;
    for (int64_t count : counts) text += (text.empty() ? "" : " + ") + std::to_string(count);
    return text;
}

}  // namespace

// Splits RATE, RATE:CODEC or RATE:CODEC:HZ. The rate stays text and is not checked here; a part
// left out keeps TrackText's default. A third colon ends up in the hertz part and makes it fail as
// a number.
TrackText readTrackText(std::string_view text) {
    TrackText track;
    const std::size_t colon = text.find(':');
    track.rate = std::string(text.substr(0, colon));
    if (colon == std::string_view::npos) return track;
    std::string_view rest = text.substr(colon + 1);
    const std::size_t second = rest.find(':');
    const std::string_view codecName = rest.substr(0, second);
    const auto codec = audioCodecNamed(codecName);
    if (!codec) {
        throw PlanTextError(quoted(text) +
                            " names no sound codec known here: " + quoted(codecName) +
                            "; write RATE:CODEC or RATE:CODEC:HZ with " + audioCodecList());
    }
    track.codec = *codec;
    if (second == std::string_view::npos) return track;
    const std::string_view hertz = rest.substr(second + 1);
    if (!readWhole(hertz, track.sampleRate) || track.sampleRate <= 0) {
        throw PlanTextError(quoted(text) + " has no sample rate: write a whole number of hertz " +
                            "greater than zero after the codec, e.g. " +
                            std::string(nameOf(track.codec)) + ":44100");
    }
    return track;
}

std::string Percent::text(char separator) const {
    return scaledDecimalText(std::to_string(scaled), scale, separator);
}

// 5 with one decimal, which is 0.5 %.
Percent defaultMargin() { return Percent{5, 1}; }

Percent readPercent(std::string_view text, char separator) {
    std::string_view number = text;
    if (!number.empty() && number.back() == '%') number.remove_suffix(1);
    const auto decimal = readPlainDecimal(number, separator);
    // The limit of twelve digits keeps std::stoll within 64 bits, and the limit on decimals keeps
    // the divisor in planReserve at 1,000,000 or less.
    if (!decimal || decimal->scale > kMostPercentDecimals || decimal->digits.size() > 12) {
        throw PlanTextError(quoted(text) + " is not a margin: write a percentage from 0 to 100 " +
                            "with at most four decimals (decimal separator " +
                            quoted(std::string_view(&separator, 1)) + "), e.g. 0" + separator +
                            "5");
    }
    const Percent percent{std::stoll(decimal->digits), decimal->scale};
    // Compares in the percentage's own scale: 12.5 is 125 with scale 1, checked against 100 * 10 =
    // 1000. Exactly 100 passes.
    if (percent.scaled > 100 * powerOfTen(percent.scale)) {
        throw PlanTextError(quoted(text) + " is more than 100 %");
    }
    return percent;
}

// Tells whether one packet lasts a whole number of ticks of numerator/denominator seconds. Input
// that is unusable or overflows gives false, the uneven case, for which the model reserves more.
bool evenAudioTicks(int64_t numerator, int64_t denominator, int64_t sampleRate, int64_t frameSize) {
    if (numerator <= 0 || denominator <= 0 || sampleRate <= 0) return false;
    // Ticks of whole fractions of a sample: any packet is a whole number.
    if (numerator == 1 && denominator % sampleRate == 0) return true;
    // The test above comes first because it holds for any packet size, even an unknown one.
    if (frameSize <= 0) return false;
    // frameSize / sampleRate seconds in ticks of numerator / denominator.
    int64_t samplesTicks = 0;
    int64_t tickSamples = 0;
    if (__builtin_mul_overflow(frameSize, denominator, &samplesTicks) ||
        __builtin_mul_overflow(sampleRate, numerator, &tickSamples)) {
        return false;
    }
    // In milliseconds at 48000 Hz, 960 samples give 960000 / 48000 = 20 ticks, even; 1024 samples
    // give 1024000 / 48000, which leaves a remainder, so the durations vary.
    return samplesTicks % tickSamples == 0;
}

// With mustLeaveRoom false, the figures are returned even when they exceed the target, so they can
// still be shown.
PlanReserve planReserve(const PlanRequest& request, bool mustLeaveRoom) {
    PlanReserve reserve;
    int64_t totalMicroseconds = 0;
    // A separate pass, since the mean rate and each file's share below both divide by the complete
    // total.
    for (const PlannedFile& file : request.files) {
        if (!file.frameRate) {
            throw UnknownFrameRate(
                "the frame rate of " +
                (file.name.empty() ? std::string("the video") : quoted(file.name)) +
                " is not known");
        }
        if (__builtin_add_overflow(totalMicroseconds, file.microseconds, &totalMicroseconds)) {
            throw ReserveError("the files' lengths do not fit in 64 bits");
        }
    }
    if (totalMicroseconds <= 0) throw ReserveError("the length is zero");

    // The video's mean rate, for the size of each packet's header: what the
    // plan gives it, or before the plan, the target less the sound, which
    // is more than the video will get and so errs towards larger headers.
    int64_t soundBytesPerSecond = 0;
    // Bits are rounded up to whole bytes: 128001 bits count as 16001 bytes.
    for (const PlannedTrack& track : request.tracks)
        soundBytesPerSecond += (track.bitsPerSecond + 7) / 8;
    int64_t videoBytesPerSecond = 0;
    if (request.videoBitsPerSecond) {
        videoBytesPerSecond = (*request.videoBitsPerSecond + 7) / 8;
    } else {
        const int64_t perSecond =
            mulDivUp(request.bytes, kMicrosecondsPerSecond, totalMicroseconds);
        // Sound that takes more than the target's rate gives a video rate of zero, not a negative
        // one.
        videoBytesPerSecond = std::max<int64_t>(0, perSecond - soundBytesPerSecond);
    }

    for (const PlannedFile& file : request.files) {
        StreamSet streams;
        streams.microseconds = file.microseconds;
        streams.video = VideoStream{*file.frameRate, request.bFrames, 250, videoBytesPerSecond,
                                    request.videoPrivateDataBytes};
        for (const PlannedTrack& track : request.tracks) {
            streams.audio.push_back({track.codec, track.sampleRate, (track.bitsPerSecond + 7) / 8});
        }
        streams.unevenAudioTimestamps = file.unevenAudioTimestamps;
        streams.muxer = request.muxer;
        // Each file's share of the bytes, by its length.
        streams.fileBytes = mulDivUp(request.bytes, file.microseconds, totalMicroseconds);
        FilePlan plan{file, countPackets(streams), {}};
        try {
            plan.overhead = containerOverhead(request.container, streams);
        } catch (const OverheadError& error) {
            throw ReserveError(error.message());
        }
        reserve.containerBytes += plan.overhead.total();
        reserve.files.push_back(std::move(plan));
    }
    // The margin is taken once, on the whole target and not per file: 0.5 % of 1000001 bytes is 5
    // * 1000001 / 1000, rounded up to 5001.
    reserve.marginBytes =
        mulDivUp(request.bytes, request.margin.scaled, 100 * powerOfTen(request.margin.scale));
    // Equality fails too, as it would leave the video zero bytes.
    if (mustLeaveRoom && reserve.total() >= request.bytes) {
        throw ReserveError("the container's overhead (" + std::to_string(reserve.containerBytes) +
                           " bytes) and the margin (" + std::to_string(reserve.marginBytes) +
                           " bytes) leave nothing of the " + std::to_string(request.bytes) +
                           " bytes for the video");
    }
    return reserve;
}

// Writes one line per file, a total only when there are several, and the margin only when given.
// The percentage is a parameter because the reserve holds just its bytes; pass the one that the
// reserve was made with.
std::string workingText(Container container, const PlanReserve& reserve,
                        const std::optional<Percent>& margin, char separator) {
    std::string text;
    for (const FilePlan& plan : reserve.files) {
        const Overhead& o = plan.overhead;
        text += "container " + std::string(nameOf(container)) + ": " + std::to_string(o.total()) +
                " bytes";
        if (!plan.file.name.empty()) text += " for " + quoted(plan.file.name);
        text += " (headers " + std::to_string(o.headers) + ", packets " +
                std::to_string(o.framing) + ", groups " + std::to_string(o.grouping) +
                ", indexes " + std::to_string(o.indexes) + "; " +
                std::to_string(plan.counts.videoFrames) + " video frames";
        if (!plan.counts.audioPackets.empty()) {
            text += ", " + countText(plan.counts.audioPackets) + " sound packets";
        }
        text += ")\n";
    }
    if (reserve.files.size() > 1) {
        text += "container total: " + std::to_string(reserve.containerBytes) + " bytes\n";
    }
    if (margin) {
        text += "margin " + margin->text(separator) + " %: " + std::to_string(reserve.marginBytes) +
                " bytes\n";
    }
    return text;
}

}  // namespace quovara::plan
