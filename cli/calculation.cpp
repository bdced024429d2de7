#include "calculation.h"

#include <span>

#include "commands.h"
#include "errors.h"
#include "number_text.h"

namespace quovara::cli {
namespace {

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

// The one-line result of a command: the text(s) it wrote.
std::string resultLine(Command command, const FieldHolder& fields) {
    switch (command) {
        case Command::FindLength:
            return fields.text(Field::EditHour) + ":" + fields.text(Field::EditMin) + ":" +
                   fields.text(Field::EditSek) + "\n";
        case Command::FindSound:
            return fields.text(Field::EditLyd) + "\n";
        case Command::FindVideo:
            return fields.text(Field::EditVideo) + "\n";
        case Command::FindSpace:
        case Command::SwitchToMegabyte:
        case Command::SwitchToKilobyte:
        case Command::SwitchToByte:
            return fields.text(Field::EditMb) + "\n";
        case Command::RoundAll:
        case Command::ClearAll:
            return allFieldsText(fields);
    }
    return {};
}

bool printsFieldSet(const Request& request) {
    return request.printAll || request.command == Command::RoundAll ||
           request.command == Command::ClearAll;
}

Outcome failed(const Request& request, const FieldHolder& fields, int status, std::string message) {
    Outcome outcome{status, {}, std::move(message)};
    if (printsFieldSet(request)) outcome.standardOutput = allFieldsText(fields);
    return outcome;
}

}  // namespace

Outcome runCalculation(const Request& request) {
    FieldRecord fields = fieldSetFor(request);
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
    const std::string output =
        printsFieldSet(request) ? allFieldsText(fields) : resultLine(request.command, fields);
    return Outcome{kExitDone, output, {}};
}

}  // namespace quovara::cli
