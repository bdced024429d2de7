// The command line of quovara-cli, turned into a request for one command.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "encoder_terms.h"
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

    // Planning an encode. --target and --reserve are already worked into
    // fieldTexts (the exact byte count) and unit (byte) by the parser.
    std::vector<std::string> tracks;      // --track texts, in the order given
    std::optional<Encoder> encoder;       // --for
    std::optional<std::string> lengthOf;  // --length-of FILE
    // --width, --height, --fps: all three or none.
    std::optional<std::string> width;
    std::optional<std::string> height;
    std::optional<std::string> fps;
    bool json = false;
};

// Whether a command is one of the four Find commands.
bool isFindCommand(Command command);

enum class Action { RunCommand, ShowHelp, ShowVersion, ReportUsageError };

struct ParsedArguments {
    Action action = Action::ReportUsageError;
    Request request;
    std::string usageError;  // set when action is ReportUsageError
    bool json = false;       // --json was given, even when the rest is wrong
};

// Reads the arguments that follow the program's name. Never throws on bad
// input: a bad command line is a usage error, not a failure of the calculator.
// SIZE texts are read with the current decimal separator.
ParsedArguments parseArguments(std::span<const char* const> arguments);

// The option that sets a field's text, e.g. "--sound" for EditLyd.
std::string_view optionNameOf(Field field);

}  // namespace quovara::cli
