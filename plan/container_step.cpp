#include "container_step.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "number_text.h"
#include "plain_text.h"
#include "whole_numbers.h"

namespace quovara::plan {
namespace {

// A length field's text in microseconds, rounded up: an empty text is 0 (as
// the Find commands read it); anything but a plain decimal is refused.
int64_t fieldMicroseconds(const FieldHolder& fields, Field field, int64_t unit) {
    const std::string& text = fields.text(field);
    if (text.empty()) return 0;
    const auto value = readExactDecimal(text, decimalSeparator());
    if (!value) throw LengthNotPlain(field, quoted(text));
    int64_t scaled = 0;
    if (__builtin_mul_overflow(value->numerator, unit, &scaled)) {
        throw ArithmeticFailed(Input::Container, "the length is too long");
    }
    return ceilDiv(scaled, value->denominator);
}

int64_t lengthMicroseconds(const FieldHolder& fields) {
    int64_t total = 0;
    const int64_t parts[] = {
        fieldMicroseconds(fields, Field::EditHour, 3600 * kMicrosecondsPerSecond),
        fieldMicroseconds(fields, Field::EditMin, 60 * kMicrosecondsPerSecond),
        fieldMicroseconds(fields, Field::EditSek, kMicrosecondsPerSecond)};
    for (int64_t part : parts) {
        if (__builtin_add_overflow(total, part, &total)) {
            throw ArithmeticFailed(Input::Container, "the length is too long");
        }
    }
    return total;
}

// A whole number of bytes, as an exact byte count.
ByteCount byteCountOf(int64_t bytes) { return ByteCount(std::to_string(bytes), 0); }

// The whole bytes of a byte count (its fraction dropped).
int64_t wholeBytesOf(const ByteCount& count) {
    const std::string text = count.text('.');
    const std::size_t end = std::min(text.find('.'), text.size());
    int64_t value = 0;
    std::from_chars(text.data(), text.data() + end, value);
    return value;
}

int64_t bitsPerSecondOf(Input input, Extended kbit) {
    try {
        return bitsPerSecond(kbit);
    } catch (const EMathError& error) {
        throw ArithmeticFailed(input, error.message());
    }
}

// Whether the encoder stamps the sound it encodes by its count of samples,
// whatever the source's timestamps: HandBrake does for AAC, MP3 and AC-3
// (its MP4 files had one timing entry for them from Matroska sources of
// any sample rate), not for Opus.
bool soundStampedBySamples(const Plan& plan) {
    if (plan.encoder != Encoder::HandBrake) return false;
    return std::ranges::none_of(plan.tracks,
                                [](const Track& track) { return track.codec == AudioCodec::Opus; });
}

// The request for the model: container, margin, files, tracks.
PlanRequest requestFor(const Plan& plan, const FieldHolder& fields, const PlanWorking& working,
                       ContainerWorking& container) {
    container.container = *plan.container;
    container.margin = plan.margin;

    PlanRequest request;
    request.container = container.container;
    const VideoCodecFacts& codec = factsOf(videoCodecOf(plan));
    request.bFrames = plan.bFrames && codec.bFrames;
    request.videoPrivateDataBytes = codec.privateDataBytes;
    if (plan.encoder == Encoder::HandBrake) request.muxer = Muxer::HandBrake;
    request.margin = container.margin;
    std::optional<Fraction> rate;
    if (plan.frameRate) rate = plan.frameRate->exact;
    if (working.files.empty()) {
        request.files.push_back({"", lengthMicroseconds(fields), rate, true});
    } else {
        request.files = working.files;
        if (rate) {
            for (PlannedFile& file : request.files) file.frameRate = rate;
        }
    }

    if (soundStampedBySamples(plan)) {
        for (PlannedFile& file : request.files) file.unevenAudioTimestamps = false;
    }

    // Each track with its codec and sample rate; without tracks, the sound
    // bitrate is one AAC track at 48 kHz.
    if (plan.tracks.empty()) {
        Extended sound;
        try {
            sound = readNumber(fields.text(Field::EditLyd));
        } catch (const EConvertError& error) {
            throw NotANumber(Input::SoundField, error.message());
        }
        request.tracks.push_back(
            {AudioCodec::Aac, 48000, bitsPerSecondOf(Input::SoundField, sound)});
    }
    for (const Track& track : plan.tracks) {
        request.tracks.push_back(
            {track.codec, track.sampleRate, bitsPerSecondOf(Input::Tracks, track.rate)});
    }
    return request;
}

PlanReserve reserveFor(const PlanRequest& request, bool mustLeaveRoom) {
    try {
        return planReserve(request, mustLeaveRoom);
    } catch (const UnknownFrameRate& error) {
        throw FrameRateUnknown(Input::Container, error.message());
    } catch (const ReserveError& error) {
        throw ArithmeticFailed(Input::Container, error.message());
    }
}

}  // namespace

void planContainerReserve(const Plan& plan, FieldHolder& fields, PlanWorking& working) {
    ContainerWorking container;
    PlanRequest request = requestFor(plan, fields, working, container);
    SpaceWorking& space = *working.space;
    request.bytes = wholeBytesOf(space.space);
    container.reserve = reserveFor(request, true);
    space.space = space.space - byteCountOf(container.reserve.total());
    fields.setText(Field::EditMb, space.space.text(decimalSeparator()));
    working.container = std::move(container);
}

void planWholeFile(const Plan& plan, FieldHolder& fields, PlanWorking& working) {
    ContainerWorking container;
    container.wholeFile = true;
    PlanRequest request = requestFor(plan, fields, working, container);
    request.margin = Percent{};
    container.margin = Percent{};
    const char separator = decimalSeparator();
    ByteCount found;
    try {
        found = readSize(fields.text(Field::EditMb) + " B", separator);
    } catch (const SizeError&) {
        throw ArithmeticFailed(Input::Container, "the space found, " +
                                                     quoted(fields.text(Field::EditMb)) +
                                                     " bytes, is no exact byte count");
    }
    request.bytes = wholeBytesOf(found);
    Extended video;
    try {
        video = readNumber(fields.text(Field::EditVideo));
    } catch (const EConvertError& error) {
        throw NotANumber(Input::VideoField, error.message());
    }
    request.videoBitsPerSecond = bitsPerSecondOf(Input::VideoField, video);
    container.reserve = reserveFor(request, false);
    fields.setText(Field::EditMb,
                   (found + byteCountOf(container.reserve.containerBytes)).text(separator));
    working.container = std::move(container);
}

}  // namespace quovara::plan
