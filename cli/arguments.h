// The command line of quovara-cli, turned into a request for one command.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "field_set.h"

namespace quovara::cli {

enum class Command {
    FindLength,
    FindSpace,
    FindSound,
    FindVideo,
    SwitchToMegabyte,
    SwitchToKilobyte,
    SwitchToByte,
    RoundAll,
    ClearAll,
};

// What the user asked for. Fields and options not given keep the defaults of
// a fresh field set.
struct Request {
    Command command = Command::FindVideo;
    std::array<std::optional<std::string>, kAllFields.size()> fieldTexts;
    std::optional<ByteType> unit;
    bool addPercentage = false;
    bool noRound = false;
    bool printAll = false;
};

enum class Action { RunCommand, ShowHelp, ShowVersion, ReportUsageError };

struct ParsedArguments {
    Action action = Action::ReportUsageError;
    Request request;
    std::string usageError;  // set when action is ReportUsageError
};

// Reads the arguments that follow the program's name. Never throws on bad
// input: a bad command line is a usage error, not a failure of the calculator.
ParsedArguments parseArguments(std::span<const char* const> arguments);

// The option that sets a field's text, e.g. "--sound" for EditLyd.
std::string_view optionNameOf(Field field);

}  // namespace quovara::cli
