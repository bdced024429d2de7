#include "plan.h"

#include "container_step.h"
#include "handbrake_audio.h"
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

// HandBrake's sound: each bitrate moved to the one HandBrake keeps, as
// Kbit/s (kbit/s x 1000 / 1024, exact in binary). A rate that is no
// number, or zero (no sound), is left to the command.
struct HandBrakeSound {
    std::optional<KeptSound> change;
    Extended rate;
};

HandBrakeSound handBrakeSound(std::size_t track, AudioCodec codec, int64_t sampleRate,
                              Extended rate) {
    const int64_t asked = decimalKilobits(rate);
    if (asked <= 0) return {std::nullopt, rate};
    const int64_t kept = handBrakeKeptBitrate(codec, sampleRate, asked);
    if (kept == asked) return {std::nullopt, rate};
    const Extended keptRate = Extended::fromInt64(kept * 1000) / Extended::fromInt64(1024);
    return {KeptSound{track, codec, sampleRate, asked, kept}, keptRate};
}

// The plan with HandBrake's sound bitrates in place of the tracks given;
// any other plan as it is.
Plan keptByEncoder(const Plan& plan, std::vector<KeptSound>* changes) {
    if (plan.encoder != Encoder::HandBrake) return plan;
    Plan kept = plan;
    try {
        for (std::size_t i = 0; i < kept.tracks.size(); ++i) {
            Track& track = kept.tracks[i];
            const HandBrakeSound sound =
                handBrakeSound(i + 1, track.codec, track.sampleRate, track.rate);
            track.rate = sound.rate;
            if (sound.change && changes) changes->push_back(*sound.change);
        }
    } catch (const EMathError& error) {
        throw ArithmeticFailed(Input::Tracks, error.message());
    }
    return kept;
}

// Without tracks, the sound field is one AAC track at 48 kHz.
void keepSoundField(FieldHolder& fields, PlanWorking& working) {
    Extended rate;
    try {
        rate = readNumber(fields.text(Field::EditLyd));
    } catch (const EConvertError&) {
        return;  // the command reports it
    }
    try {
        const HandBrakeSound sound = handBrakeSound(0, AudioCodec::Aac, 48000, rate);
        if (!sound.change) return;
        fields.setText(Field::EditLyd, writeNumber(sound.rate));
        working.keptSounds.push_back(*sound.change);
        working.keptSoundField = fields.text(Field::EditLyd);
    } catch (const EMathError& error) {
        throw ArithmeticFailed(Input::SoundField, error.message());
    }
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

std::vector<SoundTerm> soundTerms(const Plan& plan, const FieldHolder& fields) {
    if (plan.tracks.empty()) return {SoundTerm{readNumber(fields.text(Field::EditLyd))}};
    std::vector<SoundTerm> terms;
    for (const Track& track : plan.tracks) {
        terms.push_back({track.rate, track.codec, track.sampleRate});
    }
    return terms;
}

// The sound field after the command: where find-sound replaced it, the
// bitrate found is what HandBrake moves, not the one given.
void noteFoundSound(const FieldHolder& fields, PlanWorking& working) {
    const std::string& text = fields.text(Field::EditLyd);
    if (working.keptSoundField == text) return;
    working.keptSounds.clear();
    const Extended found = readNumber(text);
    const HandBrakeSound sound = handBrakeSound(0, AudioCodec::Aac, 48000, found);
    if (sound.change) working.keptSounds.push_back(*sound.change);
}

}  // namespace

VideoCodec videoCodecOf(const Plan& plan) { return plan.videoCodec.value_or(VideoCodec::H264); }

std::string keptSoundText(const std::vector<KeptSound>& kept) {
    std::string text;
    for (const KeptSound& sound : kept) {
        const std::string which =
            sound.track == 0 ? std::string("the sound") : "track " + std::to_string(sound.track);
        text += "handbrake: " + which + " at " + std::to_string(sound.asked) +
                " kbit/s is kept as " + std::to_string(sound.kept) + " kbit/s (" +
                std::string(handBrakeAudioEncoder(sound.codec)) + ", " +
                std::to_string(sound.sampleRate) + " Hz, stereo)\n";
    }
    return text;
}

PlanWorking planFields(const Plan& given, FieldHolder& fields) {
    PlanWorking working;
    const Plan plan = keptByEncoder(given, &working.keptSounds);
    if (plan.encoder == Encoder::HandBrake && plan.tracks.empty()) {
        keepSoundField(fields, working);
    }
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

void planTerms(const Plan& given, FieldHolder& fields, PlanWorking& working) {
    const Plan plan = keptByEncoder(given, nullptr);
    if (plan.container && !plan.target) planWholeFile(plan, fields, working);
    if (!plan.encoder && !plan.picture) return;
    // After a find command every field has been read: these texts are numbers.
    const Extended video = readNumber(fields.text(Field::EditVideo));
    if (plan.encoder) {
        try {
            working.encoder =
                encoderTerms(*plan.encoder, video, soundTerms(plan, fields), plan.videoCodec);
            if (plan.encoder == Encoder::HandBrake && plan.tracks.empty()) {
                noteFoundSound(fields, working);
            }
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
