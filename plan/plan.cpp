#include "plan.h"

#include "container_step.h"
#include "media_length.h"
#include "number_text.h"

namespace quovara::plan {
namespace {

// --- Steps before the command ----------------------------------------------

// The target less every reserve, exactly; the disk-space field gets the
// bytes and its unit becomes byte.
SpaceWorking planSpace(const Plan& plan, FieldHolder& fields) {
    const char separator = decimalSeparator();
    SpaceWorking working;
    working.target = *plan.target;
    for (const ByteCount& reserve : plan.reserves) working.reserved = working.reserved + reserve;
    if (working.target < working.reserved) {
        throw RefusedValue(Input::Reserve, "the reserves (" + working.reserved.text(separator) +
                                               " bytes) are more than the target (" +
                                               working.target.text(separator) + " bytes)");
    }
    working.space = working.target - working.reserved;
    fields.setText(Field::EditMb, working.space.text(separator));
    fields.selectUnit(Byte);
    return working;
}

// One file: its length, frame rate and whether its sound's timestamps stay
// even when the sound is encoded again.
PlannedFile readFile(const std::string& file, const std::string& probe) {
    try {
        const MediaDetails details = ReadMediaDetails(file, probe);
        PlannedFile planned{file, details.microseconds, std::nullopt, true};
        if (details.frameRate) {
            planned.frameRate =
                Fraction{details.frameRate->numerator, details.frameRate->denominator};
        }
        if (details.audioTicks) {
            const AudioTicks& ticks = *details.audioTicks;
            planned.unevenAudioTimestamps =
                !evenAudioTicks(ticks.timeBase.numerator, ticks.timeBase.denominator,
                                ticks.sampleRate, details.audioFrameSize.value_or(0));
        }
        return planned;
    } catch (const NotMediaError& error) {
        throw NotMedia(Input::Files, error.message());
    }
}

// Hours, minutes and seconds from the files' lengths together.
std::vector<PlannedFile> planLength(const std::vector<std::string>& files, FieldHolder& fields) {
    std::vector<PlannedFile> planned;
    try {
        const std::string probe = MediaProbeBesideExecutable();
        int64_t total = 0;
        for (const std::string& file : files) {
            planned.push_back(readFile(file, probe));
            if (__builtin_add_overflow(total, planned.back().microseconds, &total)) {
                throw ArithmeticFailed(Input::Files,
                                       "the files' lengths add up to more than 64 bits of "
                                       "microseconds");
            }
        }
        WriteLengthFields(fields, SplitLength(total));
    } catch (const MediaUnavailableError& error) {
        throw LengthsUnavailable(Input::Files, error.message());
    }
    return planned;
}

// The tracks added in the order given; the sum becomes the sound bitrate,
// written by number writing.
void planSound(const std::vector<Track>& tracks, FieldHolder& fields) {
    Extended sum = tracks.front().rate;
    try {
        for (std::size_t i = 1; i < tracks.size(); ++i) sum = sum + tracks[i].rate;
    } catch (const EMathError& error) {
        throw ArithmeticFailed(Input::Tracks, error.message());
    }
    fields.setText(Field::EditLyd, writeNumber(sum));
}

// --- Steps after the command -----------------------------------------------

// Bits per pixel: ((video x 1024) [x D]) / ((width x height) x N), one
// operation of the core's arithmetic at a time, written by number writing.
std::string bitsPerPixel(Extended video, const PictureSize& picture, const FrameRate& rate) {
    Extended bits = video * Extended::fromInt64(1024);
    if (rate.denominator) bits = bits * *rate.denominator;
    const Extended pixels = (picture.width * picture.height) * rate.numerator;
    return writeNumber(bits / pixels);
}

std::vector<Extended> soundRates(const Plan& plan, const FieldHolder& fields) {
    if (plan.tracks.empty()) return {readNumber(fields.text(Field::EditLyd))};
    std::vector<Extended> rates;
    for (const Track& track : plan.tracks) rates.push_back(track.rate);
    return rates;
}

}  // namespace

PlanWorking planFields(const Plan& plan, FieldHolder& fields) {
    PlanWorking working;
    if (plan.target) working.space = planSpace(plan, fields);
    if (!plan.files.empty()) working.files = planLength(plan.files, fields);
    if (!plan.tracks.empty()) planSound(plan.tracks, fields);
    if (plan.container && plan.target) {
        planContainerReserve(plan, fields, working);
    } else if (plan.container) {
        // find-space: the file's bytes, found in the unit of bytes.
        fields.selectUnit(Byte);
    }
    return working;
}

void planTerms(const Plan& plan, FieldHolder& fields, PlanWorking& working) {
    if (plan.container && !plan.target) planWholeFile(plan, fields, working);
    if (!plan.encoder && !plan.picture) return;
    // After a find command every field has been read: these texts are numbers.
    const Extended video = readNumber(fields.text(Field::EditVideo));
    if (plan.encoder) {
        try {
            working.encoder = encoderTerms(*plan.encoder, video, soundRates(plan, fields));
        } catch (const EMathError& error) {
            throw ArithmeticFailed(Input::Encoder, error.message());
        }
    }
    if (plan.picture) {
        try {
            working.bitsPerPixel = bitsPerPixel(video, *plan.picture, *plan.frameRate);
        } catch (const EMathError& error) {
            throw ArithmeticFailed(Input::Picture, error.message());
        }
    }
}

}  // namespace quovara::plan
