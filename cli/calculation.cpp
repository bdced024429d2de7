#include "calculation.h"

#include <span>

#include "commands.h"
#include "encoder_terms.h"
#include "errors.h"
#include "json_text.h"
#include "media_length.h"
#include "number_text.h"

namespace quovara::cli {
namespace {

// A failure of a step before or after the command, with its exit status;
// the message starts with the option that it concerns.
class StepError : public Exception {
public:
    StepError(int status, std::string message) : Exception(std::move(message)), status_(status) {}
    int status() const { return status_; }

private:
    int status_;
};

FieldRecord fieldSetFor(const Request& request) {
    FieldRecord fields;
    for (Field field : kAllFields) {
        const auto& text = request.fieldTexts[static_cast<std::size_t>(field)];
        if (text) fields.setText(field, *text);
    }
    if (request.unit) fields.selectUnit(*request.unit);
    fields.setOption(Option::ChkAdd, request.addPercentage);
    fields.setOption(Option::ChkRound, !request.noRound);
    return fields;
}

void runCommand(Command command, FieldHolder& fields) {
    switch (command) {
        case Command::FindLength:
            return FindVideoLength(fields);
        case Command::FindSpace:
            return FindDiskSpace(fields);
        case Command::FindSound:
            return FindSoundBitrate(fields);
        case Command::FindVideo:
            return FindVideoBitrate(fields);
        case Command::SwitchToMegabyte:
            return SwitchUnit(fields, Megabyte);
        case Command::SwitchToKilobyte:
            return SwitchUnit(fields, Kilobyte);
        case Command::SwitchToByte:
            return SwitchUnit(fields, Byte);
        case Command::RoundAll:
            return RoundAll(fields);
        case Command::ClearAll:
            return ClearAll(fields);
    }
}

std::string_view commandName(Command command) {
    switch (command) {
        case Command::FindLength:
            return "find-length";
        case Command::FindSpace:
            return "find-space";
        case Command::FindSound:
            return "find-sound";
        case Command::FindVideo:
            return "find-video";
        case Command::SwitchToMegabyte:
            return "megabyte";
        case Command::SwitchToKilobyte:
            return "kilobyte";
        case Command::SwitchToByte:
            return "byte";
        case Command::RoundAll:
            return "round-all";
        case Command::ClearAll:
            return "clear-all";
    }
    return "";
}

// The fields a command reads as numbers, in the order it reads them. The Find
// commands and Round all both go through all seven in the field set's order.
std::span<const Field> fieldsReadBy(Command command) {
    static constexpr std::array<Field, 1> kSpaceOnly = {Field::EditMb};
    switch (command) {
        case Command::SwitchToMegabyte:
        case Command::SwitchToKilobyte:
        case Command::SwitchToByte:
            return kSpaceOnly;
        case Command::ClearAll:
            return {};
        default:
            return kAllFields;
    }
}

// The core signals a rejected field only by a beep (or, for a unit switch, by
// the conversion error), without saying which field it was. The first field
// in reading order that number reading rejects is the one that stopped the
// command: the fields before it were read without error.
std::string describeRejectedField(Command command, const FieldHolder& fields) {
    for (Field field : fieldsReadBy(command)) {
        try {
            static_cast<void>(readNumber(fields.text(field)));
        } catch (const EConvertError& error) {
            return std::string(optionNameOf(field)) + ": " + error.message();
        }
    }
    return "a field is not a number";
}

// --- Steps before the command ----------------------------------------------

// Number reading of an option's text; a rejected text names the option.
Extended readOptionNumber(std::string_view option, const std::string& text) {
    try {
        return readNumber(text);
    } catch (const EConvertError& error) {
        throw StepError(kExitNotANumber, std::string(option) + ": " + error.message());
    }
}

// --length-of: hours, minutes and seconds from the file's length.
void fillLengthFromFile(const std::string& file, FieldHolder& fields) {
    try {
        const LengthTexts length = ReadMediaLength(file, MediaProbeBesideExecutable());
        fields.setText(Field::EditHour, length.hours);
        fields.setText(Field::EditMin, length.minutes);
        fields.setText(Field::EditSek, length.seconds);
    } catch (const NotMediaError& error) {
        throw StepError(kExitNotANumber, "--length-of: " + error.message());
    } catch (const MediaUnavailableError& error) {
        throw StepError(kExitUnavailable, "--length-of: " + error.message());
    }
}

// --track: every track read first, then added in the order given; the sum
// becomes the sound bitrate, written by number writing. Returns the tracks.
std::vector<Extended> fillSoundFromTracks(const std::vector<std::string>& tracks,
                                          FieldHolder& fields) {
    std::vector<Extended> rates;
    for (const std::string& track : tracks) rates.push_back(readOptionNumber("--track", track));
    Extended sum = rates.front();
    try {
        for (std::size_t i = 1; i < rates.size(); ++i) sum = sum + rates[i];
    } catch (const EMathError& error) {
        throw StepError(kExitArithmetic, "--track: " + error.message());
    }
    fields.setText(Field::EditLyd, writeNumber(sum));
    return rates;
}

// The picture for bits per pixel; the frame rate is a number or a fraction
// N/D (24000/1001), which stays exact until the one division.
struct Picture {
    Extended width;
    Extended height;
    Extended framesNumerator;
    std::optional<Extended> framesDenominator;
};

Picture readPicture(const Request& request) {
    Picture picture{readOptionNumber("--width", *request.width),
                    readOptionNumber("--height", *request.height), Extended(), std::nullopt};
    const std::string& fps = *request.fps;
    const std::size_t slash = fps.find('/');
    if (slash == std::string::npos) {
        picture.framesNumerator = readOptionNumber("--fps", fps);
        return picture;
    }
    try {
        picture.framesNumerator = readNumber(fps.substr(0, slash));
        picture.framesDenominator = readNumber(fps.substr(slash + 1));
    } catch (const EConvertError&) {
        throw StepError(kExitNotANumber,
                        "--fps: '" + fps + "' is neither a number nor a fraction N/D");
    }
    return picture;
}

// --- Steps after the command -----------------------------------------------

struct Extras {
    std::optional<EncoderTerms> encoder;
    std::optional<std::string> bitsPerPixel;
};

// Bits per pixel: ((video x 1024) [x D]) / ((width x height) x frames), one
// operation of the core's arithmetic at a time, written by number writing.
std::string bitsPerPixel(Extended video, const Picture& picture) {
    Extended bits = video * Extended::fromInt64(1024);
    if (picture.framesDenominator) bits = bits * *picture.framesDenominator;
    const Extended pixels = (picture.width * picture.height) * picture.framesNumerator;
    return writeNumber(bits / pixels);
}

Extras extrasFor(const Request& request, const FieldHolder& fields,
                 const std::vector<Extended>& trackRates, const std::optional<Picture>& picture) {
    Extras extras;
    // After a Find command every field has been read: these texts are numbers.
    const Extended video = readNumber(fields.text(Field::EditVideo));
    if (request.encoder) {
        try {
            const std::vector<Extended> sounds =
                trackRates.empty() ? std::vector{readNumber(fields.text(Field::EditLyd))}
                                   : trackRates;
            extras.encoder = encoderTerms(*request.encoder, video, sounds);
        } catch (const EMathError& error) {
            throw StepError(kExitArithmetic, "--for: " + error.message());
        }
    }
    if (picture) {
        try {
            extras.bitsPerPixel = bitsPerPixel(video, *picture);
        } catch (const EMathError& error) {
            throw StepError(kExitArithmetic, "--width, --height, --fps: " + error.message());
        }
    }
    return extras;
}

// --- Output ----------------------------------------------------------------

std::string keyValueLine(const char* key, const std::string& value) {
    return std::string(key) + "=" + value + "\n";
}

std::string flag(bool on) { return on ? "1" : "0"; }

// The field set in the settings file's keys and order, window position and
// AlwaysOnTop left out; an empty text gives "Key=".
std::string allFieldsText(const FieldHolder& fields) {
    return keyValueLine("Hours", fields.text(Field::EditHour)) +
           keyValueLine("Minutes", fields.text(Field::EditMin)) +
           keyValueLine("Seconds", fields.text(Field::EditSek)) +
           keyValueLine("Megabyte", fields.text(Field::EditMb)) +
           keyValueLine("Sound", fields.text(Field::EditLyd)) +
           keyValueLine("Video", fields.text(Field::EditVideo)) +
           keyValueLine("ByteType", writeInteger(fields.byteType())) +
           keyValueLine("Add", flag(fields.option(Option::ChkAdd))) +
           keyValueLine("AddValue", fields.text(Field::EditAdd)) +
           keyValueLine("Round", flag(fields.option(Option::ChkRound)));
}

// The result of a command: the text(s) it wrote; none for Round all and
// Clear all, which print the field set.
std::optional<std::string> resultText(Command command, const FieldHolder& fields) {
    switch (command) {
        case Command::FindLength:
            return fields.text(Field::EditHour) + ":" + fields.text(Field::EditMin) + ":" +
                   fields.text(Field::EditSek);
        case Command::FindSound:
            return fields.text(Field::EditLyd);
        case Command::FindVideo:
            return fields.text(Field::EditVideo);
        case Command::FindSpace:
        case Command::SwitchToMegabyte:
        case Command::SwitchToKilobyte:
        case Command::SwitchToByte:
            return fields.text(Field::EditMb);
        case Command::RoundAll:
        case Command::ClearAll:
            return std::nullopt;
    }
    return std::nullopt;
}

bool printsFieldSet(const Request& request) {
    return request.printAll || request.command == Command::RoundAll ||
           request.command == Command::ClearAll;
}

// The extras as lines after the result: the encoder's arguments as they are
// pasted, bits per pixel; after --all's field set as Key=value lines.
std::string extrasText(const Extras& extras, bool asKeys) {
    std::string text;
    if (extras.encoder) {
        text += asKeys ? keyValueLine("Encoder", extras.encoder->arguments)
                       : extras.encoder->arguments + "\n";
    }
    if (extras.bitsPerPixel) {
        text += asKeys ? keyValueLine("BitsPerPixel", *extras.bitsPerPixel)
                       : *extras.bitsPerPixel + " bits per pixel\n";
    }
    return text;
}

JsonObject fieldsJson(const FieldHolder& fields) {
    JsonObject object;
    object.addString("Hours", fields.text(Field::EditHour))
        .addString("Minutes", fields.text(Field::EditMin))
        .addString("Seconds", fields.text(Field::EditSek))
        .addString("Megabyte", fields.text(Field::EditMb))
        .addString("Sound", fields.text(Field::EditLyd))
        .addString("Video", fields.text(Field::EditVideo))
        .addInteger("ByteType", fields.byteType())
        .addBool("Add", fields.option(Option::ChkAdd))
        .addString("AddValue", fields.text(Field::EditAdd))
        .addBool("Round", fields.option(Option::ChkRound));
    return object;
}

JsonObject encoderJson(Encoder encoder, const EncoderTerms& terms) {
    JsonObject object;
    object.addString("name", nameOf(encoder))
        .addString("arguments", terms.arguments)
        .addString("unit", terms.unit)
        .addInteger("video", terms.video)
        .addIntegers("sound", terms.sound);
    return object;
}

// The one JSON object of --json: the keys that --help lists.
std::string jsonReport(const Request& request, const FieldHolder& fields, int status,
                       const std::string& error, const Extras& extras) {
    JsonObject report;
    report.addInteger("status", status);
    if (error.empty()) {
        report.addNull("error");
    } else {
        report.addString("error", error);
    }
    report.addString("command", commandName(request.command));
    const auto result = status == kExitDone ? resultText(request.command, fields) : std::nullopt;
    if (result) {
        report.addString("result", *result);
    } else {
        report.addNull("result");
    }
    report.addObject("fields", fieldsJson(fields));
    if (extras.encoder) report.addObject("encoder", encoderJson(*request.encoder, *extras.encoder));
    if (extras.bitsPerPixel) report.addString("bitsPerPixel", *extras.bitsPerPixel);
    return report.text() + "\n";
}

Outcome failed(const Request& request, const FieldHolder& fields, int status, std::string message) {
    Outcome outcome{status, {}, std::move(message)};
    if (request.json) {
        outcome.standardOutput = jsonReport(request, fields, status, outcome.errorMessage, {});
    } else if (printsFieldSet(request)) {
        outcome.standardOutput = allFieldsText(fields);
    }
    return outcome;
}

Outcome done(const Request& request, const FieldHolder& fields, const Extras& extras) {
    if (request.json)
        return Outcome{kExitDone, jsonReport(request, fields, kExitDone, {}, extras), {}};
    const bool fieldSet = printsFieldSet(request);
    const std::string output =
        fieldSet ? allFieldsText(fields) : resultText(request.command, fields).value_or("") + "\n";
    return Outcome{kExitDone, output + extrasText(extras, fieldSet), {}};
}

}  // namespace

Outcome runCalculation(const Request& request) {
    FieldRecord fields = fieldSetFor(request);
    std::vector<Extended> trackRates;
    std::optional<Picture> picture;
    try {
        if (request.lengthOf) fillLengthFromFile(*request.lengthOf, fields);
        if (!request.tracks.empty()) trackRates = fillSoundFromTracks(request.tracks, fields);
        if (request.width) picture = readPicture(request);
    } catch (const StepError& error) {
        return failed(request, fields, error.status(), error.message());
    }

    try {
        runCommand(request.command, fields);
    } catch (const EConvertError&) {
        // Only a unit switch lets a conversion error out; the others beep.
        return failed(request, fields, kExitNotANumber,
                      describeRejectedField(request.command, fields));
    } catch (const Exception& error) {
        return failed(request, fields, kExitArithmetic, error.message());
    }
    if (fields.beeps() > 0) {
        return failed(request, fields, kExitNotANumber,
                      describeRejectedField(request.command, fields));
    }

    Extras extras;
    if (request.encoder || picture) {
        try {
            extras = extrasFor(request, fields, trackRates, picture);
        } catch (const StepError& error) {
            return failed(request, fields, error.status(), error.message());
        }
    }
    return done(request, fields, extras);
}

std::string usageErrorJson(const std::string& message) {
    JsonObject report;
    report.addInteger("status", kExitUsage).addString("error", message);
    return report.text() + "\n";
}

}  // namespace quovara::cli
