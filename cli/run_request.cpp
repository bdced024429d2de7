#include "run_request.h"

#include <span>

#include "commands.h"
#include "errors.h"
#include "number_text.h"
#include "option_reader.h"
#include "plan_options.h"
#include "report.h"

namespace quovara::cli {
namespace {

FieldRecord freshFieldSet(const Request& request) {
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

Outcome failed(const Request& request, const FieldHolder& fields, int status,
               const std::string& message) {
    return Outcome{status, failureReport(request, fields, status, message), message};
}

Outcome failedStep(const Request& request, const FieldHolder& fields, const OptionError& error) {
    if (error.status() == kExitUsage) return Outcome{kExitUsage, {}, error.message(), true};
    return failed(request, fields, error.status(), error.message());
}

}  // namespace

Outcome runRequest(const Request& request) {
    FieldRecord fields = freshFieldSet(request);
    plan::Plan plan;
    try {
        plan = readPlanOptions(request.plan);
    } catch (const OptionError& error) {
        return failedStep(request, fields, error);
    }
    plan::PlanWorking working;
    try {
        working = plan::planFields(plan, fields);
    } catch (const plan::PlanError& error) {
        return failedStep(request, fields, optionErrorOf(error));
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

    try {
        plan::planTerms(plan, fields, working);
    } catch (const plan::PlanError& error) {
        return failedStep(request, fields, optionErrorOf(error));
    }
    return Outcome{kExitDone, doneReport(request, fields, working), {}};
}

}  // namespace quovara::cli
