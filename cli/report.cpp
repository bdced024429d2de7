/*
 * Builds the strings that the program reports, as plain text or as one JSON object; nothing is
 * printed here. doneReport and failureReport first choose the form by request.json. The text form
 * is the command's result or the field set, followed after success by the plan's terms; the JSON
 * form goes through jsonReport in both cases. Both forms walk the field set through
 * forEachFieldSetKey, so they show the same keys in the same order. The fields and the planner's
 * working are only read.
 */
#include "report.h"

#include <optional>

#include "exit_status.h"
#include "field_set_keys.h"
#include "json_text.h"
#include "number_text.h"

namespace quovara::cli {

using plan::ContainerWorking;
using plan::EncoderTerms;
using plan::FilePlan;
using plan::PlanReserve;
using plan::PlanWorking;

namespace {

// --- The field set and the result --------------------------------------------

// The result of a command: the text(s) it wrote; none for Round all and
// Clear all, which print the field set.
std::optional<std::string> resultText(Command command, const FieldHolder& fields) {
    // A length is the three field texts joined as they stand, without padding: 1, 30 and 5 give
    // "1:30:5".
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
    // Reached for a command value that no case names; it counts as having no result.
    return std::nullopt;
}

// The one test for the field-set form. It selects the output after success, the Key=value form of
// the plan's terms and whether a failure prints anything as text.
bool printsFieldSet(const Request& request) {
    return request.printAll || request.command == Command::RoundAll ||
           request.command == Command::ClearAll;
}

// The field set's keys as the settings file has them, without the window's
// stay-on-top switch, which no command touches.
template <typename Visit>
void forEachFieldSetKey(Visit visit) {
    for (const FieldSetKey& entry : kFieldSetKeys) {
        if (!isWindowOption(entry)) visit(entry);
    }
}

// --- Text --------------------------------------------------------------------

std::string keyValueLine(std::string_view key, const std::string& value) {
    return std::string(key) + "=" + value + "\n";
}

// The field set as Key=value lines; an empty text gives "Key=".
std::string fieldSetText(const FieldHolder& fields) {
    std::string text;
    forEachFieldSetKey([&](const FieldSetKey& entry) {
        text += keyValueLine(entry.key, storedValue(fields, entry));
    });
    return text;
}

// What --container kept back, as lines for a person, or as Key=value lines
// after --all's field set.
std::string containerText(const ContainerWorking& container, bool asKeys) {
    const PlanReserve& reserve = container.reserve;
    if (!asKeys) {
        // A whole file has no margin to show, so none is passed on. The Key=value form below and
        // containerJson leave their margin entries out under the same test; keep the three in
        // step.
        if (container.wholeFile) {
            return plan::workingText(container.container, reserve, std::nullopt,
                                     decimalSeparator());
        }
        return plan::workingText(container.container, reserve, container.margin,
                                 decimalSeparator());
    }
    std::string text = keyValueLine("Container", std::string(plan::nameOf(container.container))) +
                       keyValueLine("ContainerBytes", std::to_string(reserve.containerBytes));
    if (!container.wholeFile) {
        text += keyValueLine("Margin", container.margin.text(decimalSeparator())) +
                keyValueLine("MarginBytes", std::to_string(reserve.marginBytes));
    }
    return text;
}

// The plan's terms as lines after the result: the encoder's arguments as they
// are pasted (with the sound bitrates HandBrake moved), bits per pixel, the
// container's working and the video codec's advice; after --all's field set
// as Key=value lines.
std::string termsText(const PlanOptions& options, const PlanWorking& working, bool asKeys) {
    std::string text;
    if (working.encoder) {
        // The note on kept sound bitrates goes only into the form for a person. No line end is
        // added after it or after the container's text, so those texts have to bring their own.
        text += asKeys
                    ? keyValueLine("Encoder", working.encoder->arguments)
                    : working.encoder->arguments + "\n" + plan::keptSoundText(working.keptSounds);
    }
    if (working.bitsPerPixel) {
        text += asKeys ? keyValueLine("BitsPerPixel", *working.bitsPerPixel)
                       : *working.bitsPerPixel + " bits per pixel\n";
    }
    if (working.container) text += containerText(*working.container, asKeys);
    // The advice depends on the option alone, not on the planner's working, so it is printed even
    // when the plan yielded no other terms.
    if (options.videoCodec) {
        const plan::VideoCodecFacts& codec = plan::factsOf(*options.videoCodec);
        text += asKeys ? keyValueLine("VideoCodec", std::string(codec.name))
                       : std::string(codec.advice) + "\n";
    }
    return text;
}

// --- JSON --------------------------------------------------------------------

// The field set's values with their JSON types: texts, the unit's number,
// options as true or false.
struct FieldSetMember {
    // Held by reference: the visitor adds straight into the caller's object and must not outlive
    // it.
    JsonObject& object;
    std::string_view key;
    void operator()(const std::string& text) const { object.addString(key, text); }
    // Without this overload the unit would convert to bool and be written as true or false instead
    // of its number.
    void operator()(ByteType unit) const { object.addInteger(key, unit); }
    // A char pointer would also choose this overload over std::string, so texts have to arrive as
    // std::string.
    void operator()(bool on) const { object.addBool(key, on); }
};

JsonObject fieldSetJson(const FieldHolder& fields) {
    JsonObject object;
    forEachFieldSetKey([&](const FieldSetKey& entry) {
        visitFieldSetValue(fields, entry, FieldSetMember{object, entry.key});
    });
    return object;
}

// The name comes from the encoder asked for, the rest from the terms worked out for it; the sound
// is a list, even for a single track.
JsonObject encoderJson(plan::Encoder encoder, const EncoderTerms& terms) {
    JsonObject object;
    object.addString("name", plan::nameOf(encoder))
        .addString("arguments", terms.arguments)
        .addString("unit", terms.unit)
        .addInteger("video", terms.video)
        .addIntegers("sound", terms.sound);
    return object;
}

JsonObject containerJson(const ContainerWorking& container) {
    const PlanReserve& reserve = container.reserve;
    JsonObject object;
    object.addString("name", plan::nameOf(container.container))
        .addInteger("bytes", reserve.containerBytes);
    // For a whole file the margin key is absent, not null, so a reader of the JSON has to test for
    // it.
    if (!container.wholeFile) {
        JsonObject margin;
        // Always a point here, whatever the system's decimal separator, while the text form
        // follows that separator. The percentage is written as a JSON string.
        margin.addString("percent", container.margin.text('.'))
            .addInteger("bytes", reserve.marginBytes);
        object.addObject("margin", margin);
    }
    std::vector<JsonObject> files;
    // Inside this loop plan names the file's entry; only before :: does it still mean the
    // namespace.
    for (const FilePlan& plan : reserve.files) {
        JsonObject file;
        // An entry without a name keeps its file key with null, so each object in the list has the
        // same keys.
        if (plan.file.name.empty()) {
            file.addNull("file");
        } else {
            file.addString("file", plan.file.name);
        }
        file.addInteger("microseconds", plan.file.microseconds)
            .addInteger("bytes", plan.overhead.total())
            .addInteger("headers", plan.overhead.headers)
            .addInteger("packets", plan.overhead.framing)
            .addInteger("groups", plan.overhead.grouping)
            .addInteger("indexes", plan.overhead.indexes)
            .addInteger("videoFrames", plan.counts.videoFrames)
            .addIntegers("soundPackets", plan.counts.audioPackets);
        files.push_back(file);
    }
    object.addObjects("files", files);
    return object;
}

// The one JSON object of --json: the keys that --help lists.
std::string jsonReport(const Request& request, const FieldHolder& fields, int status,
                       const std::string& error, const PlanWorking& working) {
    // The keys status, error, command, result and fields are present in every report, with null
    // where there is no error or result. The encoder, bitsPerPixel, container and videoCodec keys
    // appear only when they have something to say.
    JsonObject report;
    report.addInteger("status", status);
    if (error.empty()) {
        report.addNull("error");
    } else {
        report.addString("error", error);
    }
    report.addString("command", commandName(request.command));
    // After a failure the result's field may still hold a text from before the command, so the
    // result is null unless the status is kExitDone. It is also null for Round all and Clear all.
    const auto result = status == kExitDone ? resultText(request.command, fields) : std::nullopt;
    if (result) {
        report.addString("result", *result);
    } else {
        report.addNull("result");
    }
    report.addObject("fields", fieldSetJson(fields));
    if (working.encoder) {
        // The terms come from the working but the name from the request, so working.encoder may be
        // set only when the request names an encoder.
        report.addObject("encoder", encoderJson(*request.plan.encoder, *working.encoder));
    }
    if (working.bitsPerPixel) report.addString("bitsPerPixel", *working.bitsPerPixel);
    if (working.container) report.addObject("container", containerJson(*working.container));
    // The codec comes from the request, which is there after a failure too, so it needs its own
    // test of the status. The terms above need none, because failureReport passes an empty
    // working.
    if (request.plan.videoCodec && status == kExitDone) {
        const plan::VideoCodecFacts& codec = plan::factsOf(*request.plan.videoCodec);
        JsonObject object;
        object.addString("name", codec.name).addString("advice", codec.advice);
        report.addObject("videoCodec", object);
    }
    return report.text() + "\n";
}

}  // namespace

std::string doneReport(const Request& request, const FieldHolder& fields,
                       const PlanWorking& working) {
    if (request.json) return jsonReport(request, fields, kExitDone, {}, working);
    const bool fieldSet = printsFieldSet(request);
    // The two commands without a result make fieldSet true, so they never reach value_or; its
    // empty text is only a fallback.
    const std::string output =
        fieldSet ? fieldSetText(fields) : resultText(request.command, fields).value_or("") + "\n";
    // The terms follow the output, so a single result stays on the first line, and they take the
    // same form as what precedes them.
    return output + termsText(request.plan, working, fieldSet);
}

std::string failureReport(const Request& request, const FieldHolder& fields, int status,
                          const std::string& message) {
    // Only the JSON form carries the message; in the text form the caller has to report it by
    // other means.
    if (request.json) return jsonReport(request, fields, status, message, {});
    return printsFieldSet(request) ? fieldSetText(fields) : std::string();
}

// Has just the status and the error, since no request or field set is passed in; the other keys of
// jsonReport are absent here, not null.
std::string usageErrorJson(const std::string& message) {
    JsonObject report;
    report.addInteger("status", kExitUsage).addString("error", message);
    return report.text() + "\n";
}

}  // namespace quovara::cli
