// What the user asked quovara-cli for: one command of the calculator, the
// fields and options it starts from, the encode to plan and the output's form.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "field_set.h"
#include "plan.h"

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

// The command a COMMAND argument names, e.g. "find-video"; none for any
// other text.
std::optional<Command> commandNamed(std::string_view name);
// The COMMAND argument that names `command`.
std::string_view commandName(Command command);
// Whether a command is one of the four Find commands.
bool isFindCommand(Command command);

// Fields and options not given keep the defaults of a fresh field set.
struct Request {
    Command command = Command::FindVideo;
    std::array<std::optional<std::string>, kAllFields.size()> fieldTexts;
    std::optional<ByteType> unit;
    bool addPercentage = false;
    bool noRound = false;
    bool printAll = false;
    bool json = false;
    Plan plan;  // --target, --reserve, --track, --length-of, --for, ...
};

}  // namespace quovara::cli
