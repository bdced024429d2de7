#include "report.h"

#include <optional>

#include "exit_status.h"
#include "field_set_keys.h"
#include "json_text.h"
#include "number_text.h"

namespace quovara::cli {
namespace {

// --- The field set and the result --------------------------------------------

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
        switch (entry.kind) {
            case FieldSetKey::Kind::Text:
                text += keyValueLine(entry.key, fields.text(entry.field));
                break;
            case FieldSetKey::Kind::Unit:
                text += keyValueLine(entry.key, writeInteger(fields.byteType()));
                break;
            case FieldSetKey::Kind::Option:
                text += keyValueLine(entry.key, fields.option(entry.option) ? "1" : "0");
                break;
        }
    });
    return text;
}

// The plan's terms as lines after the result: the encoder's arguments as they
// are pasted, bits per pixel; after --all's field set as Key=value lines.
std::string termsText(const PlanWorking& working, bool asKeys) {
    std::string text;
    if (working.encoder) {
        text += asKeys ? keyValueLine("Encoder", working.encoder->arguments)
                       : working.encoder->arguments + "\n";
    }
    if (working.bitsPerPixel) {
        text += asKeys ? keyValueLine("BitsPerPixel", *working.bitsPerPixel)
                       : *working.bitsPerPixel + " bits per pixel\n";
    }
    return text;
}

// --- JSON --------------------------------------------------------------------

JsonObject fieldSetJson(const FieldHolder& fields) {
    JsonObject object;
    forEachFieldSetKey([&](const FieldSetKey& entry) {
        switch (entry.kind) {
            case FieldSetKey::Kind::Text:
                object.addString(entry.key, fields.text(entry.field));
                break;
            case FieldSetKey::Kind::Unit:
                object.addInteger(entry.key, fields.byteType());
                break;
            case FieldSetKey::Kind::Option:
                object.addBool(entry.key, fields.option(entry.option));
                break;
        }
    });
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
                       const std::string& error, const PlanWorking& working) {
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
    report.addObject("fields", fieldSetJson(fields));
    if (working.encoder) {
        report.addObject("encoder", encoderJson(*request.plan.encoder, *working.encoder));
    }
    if (working.bitsPerPixel) report.addString("bitsPerPixel", *working.bitsPerPixel);
    return report.text() + "\n";
}

}  // namespace

std::string doneReport(const Request& request, const FieldHolder& fields,
                       const PlanWorking& working) {
    if (request.json) return jsonReport(request, fields, kExitDone, {}, working);
    const bool fieldSet = printsFieldSet(request);
    const std::string output =
        fieldSet ? fieldSetText(fields) : resultText(request.command, fields).value_or("") + "\n";
    return output + termsText(working, fieldSet);
}

std::string failureReport(const Request& request, const FieldHolder& fields, int status,
                          const std::string& message) {
    if (request.json) return jsonReport(request, fields, status, message, {});
    return printsFieldSet(request) ? fieldSetText(fields) : std::string();
}

std::string usageErrorJson(const std::string& message) {
    JsonObject report;
    report.addInteger("status", kExitUsage).addString("error", message);
    return report.text() + "\n";
}

}  // namespace quovara::cli
