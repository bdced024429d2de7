#include "plan.h"

#include "container_step.h"
#include "exit_status.h"
#include "media_length.h"
#include "number_text.h"
#include "quoted.h"

namespace quovara::cli {
namespace {

// --- Steps before the command ----------------------------------------------

ByteCount readSizeOf(std::string_view option, const std::string& text, char separator) {
    try {
        return readSize(text, separator);
    } catch (const SizeError& error) {
        throw PlanError(kExitUsage, std::string(option) + ": " + error.message());
    }
}

// --target less every --reserve, exactly; the disk-space field gets the
// bytes and its unit becomes byte.
SpaceWorking planSpace(const Plan& plan, FieldHolder& fields) {
    const char separator = decimalSeparator();
    SpaceWorking working;
    working.target = readSizeOf("--target", *plan.target, separator);
    for (const std::string& reserve : plan.reserves) {
        working.reserved = working.reserved + readSizeOf("--reserve", reserve, separator);
    }
    if (working.target < working.reserved) {
        throw PlanError(kExitUsage, "--reserve: the reserves (" + working.reserved.text(separator) +
                                        " bytes) are more than the target (" +
                                        working.target.text(separator) + " bytes)");
    }
    working.space = working.target - working.reserved;
    fields.setText(Field::EditMb, working.space.text(separator));
    fields.selectUnit(Byte);
    return working;
}

// Number reading of an option's text; a rejected text names the option.
Extended readOptionNumber(std::string_view option, const std::string& text) {
    try {
        return readNumber(text);
    } catch (const EConvertError& error) {
        throw PlanError(kExitNotANumber, std::string(option) + ": " + error.message());
    }
}

// One --length-of file: its length, frame rate and whether its sound's
// timestamps stay even when the sound is encoded again.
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
        throw PlanError(kExitNotANumber, "--length-of: " + error.message());
    }
}

// --length-of: hours, minutes and seconds from the files' lengths together.
std::vector<PlannedFile> planLength(const std::vector<std::string>& files, FieldHolder& fields) {
    std::vector<PlannedFile> planned;
    try {
        const std::string probe = MediaProbeBesideExecutable();
        int64_t total = 0;
        for (const std::string& file : files) {
            planned.push_back(readFile(file, probe));
            if (__builtin_add_overflow(total, planned.back().microseconds, &total)) {
                throw PlanError(kExitArithmetic,
                                "--length-of: the files' lengths add up to more "
                                "than 64 bits of microseconds");
            }
        }
        WriteLengthFields(fields, SplitLength(total));
    } catch (const MediaUnavailableError& error) {
        throw PlanError(kExitUnavailable, "--length-of: " + error.message());
    }
    return planned;
}

// --track: every track read first, then added in the order given; the sum
// becomes the sound bitrate, written by number writing. Returns the tracks.
std::vector<Extended> planSound(const std::vector<std::string>& tracks, FieldHolder& fields) {
    std::vector<Extended> rates;
    for (const std::string& track : tracks) {
        try {
            rates.push_back(readOptionNumber("--track", readTrackText(track).rate));
        } catch (const PlanTextError& error) {
            throw PlanError(kExitUsage, "--track: " + error.message());
        }
    }
    Extended sum = rates.front();
    try {
        for (std::size_t i = 1; i < rates.size(); ++i) sum = sum + rates[i];
    } catch (const EMathError& error) {
        throw PlanError(kExitArithmetic, "--track: " + error.message());
    }
    fields.setText(Field::EditLyd, writeNumber(sum));
    return rates;
}

Picture readPicture(const Plan& plan) {
    Picture picture{readOptionNumber("--width", *plan.width),
                    readOptionNumber("--height", *plan.height), Extended(), std::nullopt};
    const std::string& fps = *plan.fps;
    const std::size_t slash = fps.find('/');
    if (slash == std::string::npos) {
        picture.framesNumerator = readOptionNumber("--fps", fps);
        return picture;
    }
    try {
        picture.framesNumerator = readNumber(fps.substr(0, slash));
        picture.framesDenominator = readNumber(fps.substr(slash + 1));
    } catch (const EConvertError&) {
        throw PlanError(kExitNotANumber,
                        "--fps: " + quoted(fps) + " is neither a number nor a fraction N/D");
    }
    return picture;
}

// --- Steps after the command -----------------------------------------------

// Bits per pixel: ((video x 1024) [x D]) / ((width x height) x frames), one
// operation of the core's arithmetic at a time, written by number writing.
std::string bitsPerPixel(Extended video, const Picture& picture) {
    Extended bits = video * Extended::fromInt64(1024);
    if (picture.framesDenominator) bits = bits * *picture.framesDenominator;
    const Extended pixels = (picture.width * picture.height) * picture.framesNumerator;
    return writeNumber(bits / pixels);
}

}  // namespace

PlanWorking planFields(const Plan& plan, FieldHolder& fields) {
    PlanWorking working;
    if (plan.target) working.space = planSpace(plan, fields);
    if (!plan.lengthsOf.empty()) working.files = planLength(plan.lengthsOf, fields);
    if (!plan.tracks.empty()) working.trackRates = planSound(plan.tracks, fields);
    if (plan.hasPicture()) working.picture = readPicture(plan);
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
    if (!plan.encoder && !working.picture) return;
    // After a find command every field has been read: these texts are numbers.
    const Extended video = readNumber(fields.text(Field::EditVideo));
    if (plan.encoder) {
        try {
            const std::vector<Extended> sounds =
                working.trackRates.empty() ? std::vector{readNumber(fields.text(Field::EditLyd))}
                                           : working.trackRates;
            working.encoder = encoderTerms(*plan.encoder, video, sounds);
        } catch (const EMathError& error) {
            throw PlanError(kExitArithmetic, "--for: " + error.message());
        }
    }
    if (working.picture) {
        try {
            working.bitsPerPixel = bitsPerPixel(video, *working.picture);
        } catch (const EMathError& error) {
            throw PlanError(kExitArithmetic, "--width, --height, --fps: " + error.message());
        }
    }
}

}  // namespace quovara::cli
