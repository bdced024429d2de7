/*
 * Turns the texts of the planning options into a plan::Plan, and the planner's errors into
 * OptionErrors. readPlanOptions runs before any step of the plan: each small reader calls one
 * parser, catches the error type of that parser and throws it again with the option's name and an
 * exit status. optionErrorOf serves the other direction, once a step has failed: the error's input
 * gives the option, its dynamic type gives the status and sometimes the wording. No state is kept
 * between calls.
 */
#include "plan_options.h"

#include <array>

#include "exit_status.h"
#include "number_text.h"
#include "option_reader.h"
#include "table_lookup.h"

namespace quovara::cli {
namespace {

using plan::Input;

std::string withOption(std::string_view option, const std::string& message) {
    return std::string(option) + ": " + message;
}

// The separator comes from the caller, so that one call of decimalSeparator() serves every size,
// the frame rate and the margin of a command line.
plan::ByteCount readSizeOption(std::string_view option, const std::string& text, char separator) {
    try {
        return plan::readSize(text, separator);
    } catch (const plan::SizeError& error) {
        throw OptionError(kExitUsage, withOption(option, error.message()));
    }
}

// Number reading of an option's text; a rejected text names the option.
Extended readNumberOption(std::string_view option, const std::string& text) {
    try {
        return readNumber(text);
    } catch (const EConvertError& error) {
        throw OptionError(kExitNotANumber, withOption(option, error.message()));
    }
}

// --track: every track's codec and sample rate, then its rate by number
// reading.
plan::Track readTrack(const std::string& text) {
    // Two stages with different exit statuses: a text that readTrackText refuses is a usage error,
    // while a rate that it splits off but that is no number ends in kExitNotANumber through
    // readNumberOption.
    plan::TrackText track;
    try {
        track = plan::readTrackText(text);
    } catch (const plan::PlanTextError& error) {
        throw OptionError(kExitUsage, withOption("--track", error.message()));
    }
    return {readNumberOption("--track", track.rate), track.codec, track.sampleRate};
}

plan::FrameRate readFrameRateOption(const std::string& text, char separator) {
    try {
        return plan::readFrameRate(text, separator);
    } catch (const plan::FrameRateError& error) {
        throw OptionError(kExitNotANumber, withOption("--fps", error.message()));
    }
}

plan::Percent readMarginOption(const std::string& text, char separator) {
    try {
        return plan::readPercent(text, separator);
    } catch (const plan::PlanTextError& error) {
        // The same error type as for a track, but a margin that cannot be read ends in
        // kExitNotANumber, not in kExitUsage.
        throw OptionError(kExitNotANumber, withOption("--margin", error.message()));
    }
}

struct InputOption {
    Input input;
    std::string_view option;
};

// The options that give each input of the plan; the fields' options are
// those of option_reader.h.
constexpr std::array<InputOption, 7> kInputOptions = {{
    {Input::Target, "--target"},
    {Input::Reserve, "--reserve"},
    {Input::Files, "--length-of"},
    {Input::Tracks, "--track"},
    {Input::Encoder, "--for"},
    {Input::Picture, "--width, --height, --fps"},
    {Input::Container, "--container"},
}};

// The sound and video fields take their names from optionNameOf; every other Input needs a row in
// kInputOptions, because the entry found is dereferenced without a test.
std::string_view optionOf(Input input) {
    if (input == Input::SoundField) return optionNameOf(Field::EditLyd);
    if (input == Input::VideoField) return optionNameOf(Field::EditVideo);
    return entryWith(kInputOptions, &InputOption::input, input)->option;
}

// Sorts by the error's dynamic type. A type that no line names ends in kExitArithmetic, so a new
// kind of planner error that deserves another status needs a line here.
int statusOf(const plan::PlanError& error) {
    if (dynamic_cast<const plan::RefusedValue*>(&error)) return kExitUsage;
    if (dynamic_cast<const plan::NotANumber*>(&error)) return kExitNotANumber;
    if (dynamic_cast<const plan::NotMedia*>(&error)) return kExitNotANumber;
    if (dynamic_cast<const plan::LengthsUnavailable*>(&error)) return kExitUnavailable;
    return kExitArithmetic;
}

// The message after the option's name: the planner's, with the option that
// gives what it is missing.
std::string messageOf(const plan::PlanError& error) {
    // The field named in this text can differ from the option in front of the message, which
    // optionOf takes from the error's input.
    if (const auto* length = dynamic_cast<const plan::LengthNotPlain*>(&error)) {
        return "the length " + length->quotedText() + " of " +
               std::string(optionNameOf(length->field())) + " is not a plain decimal number";
    }
    if (dynamic_cast<const plan::FrameRateUnknown*>(&error)) {
        return error.message() + ": give it with --fps (e.g. --fps 24000/1001)";
    }
    return error.message();
}

}  // namespace

// The order of the reads decides which error is reported when several options are wrong: with a
// bad --target and a bad --margin, the user hears of --target. The plan is local, so a throw
// leaves the caller with no half-read plan.
plan::Plan readPlanOptions(const PlanOptions& options) {
    const char separator = decimalSeparator();
    plan::Plan plan;
    if (options.target) plan.target = readSizeOption("--target", *options.target, separator);
    for (const std::string& reserve : options.reserves) {
        plan.reserves.push_back(readSizeOption("--reserve", reserve, separator));
    }
    plan.files = options.lengthsOf;
    for (const std::string& track : options.tracks) plan.tracks.push_back(readTrack(track));
    plan.encoder = options.encoder;
    // Only the width is tested before the height is dereferenced, so both must have been given
    // together.
    if (options.width) {
        plan.picture = plan::PictureSize{readNumberOption("--width", *options.width),
                                         readNumberOption("--height", *options.height)};
    }
    // The frame rate counts where a picture or a container uses it.
    if (options.fps && (plan.picture || options.container)) {
        // Without a picture or a container the text is not even parsed, so a malformed --fps
        // raises no error then.
        plan.frameRate = readFrameRateOption(*options.fps, separator);
    }
    plan.container = options.container;
    if (options.margin) plan.margin = readMarginOption(*options.margin, separator);
    plan.bFrames = options.bFrames;
    plan.videoCodec = options.videoCodec;
    return plan;
}

// Returns the error instead of throwing it, leaving that to the caller. The result reads as the
// option, a colon and the message, for example "--width, --height, --fps: " before a picture's
// error.
OptionError optionErrorOf(const plan::PlanError& error) {
    return OptionError(statusOf(error), withOption(optionOf(error.input()), messageOf(error)));
}

}  // namespace quovara::cli
