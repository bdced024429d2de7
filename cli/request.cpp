/*
 * Maps COMMAND arguments to Command values and back through one shared table, so parsing and
 * reporting use the same spelling, and singles out the Find commands.
 */
#include "request.h"

#include "table_lookup.h"

namespace quovara::cli {
namespace {

// The size is written out, so a tenth row does not compile until it is raised.
constexpr std::array<NamedValue<Command>, 9> kCommandNames = {{
    {"find-length", Command::FindLength},
    {"find-space", Command::FindSpace},
    {"find-sound", Command::FindSound},
    {"find-video", Command::FindVideo},
    {"megabyte", Command::SwitchToMegabyte},
    {"kilobyte", Command::SwitchToKilobyte},
    {"byte", Command::SwitchToByte},
    {"round-all", Command::RoundAll},
    {"clear-all", Command::ClearAll},
}};

}  // namespace

std::optional<Command> commandNamed(std::string_view name) {
    return valueNamed(kCommandNames, name);
}

std::string_view commandName(Command command) {
    return nameOfValue(kCommandNames, command);
}

// Listed by hand, so a new Find command must be added here too.
bool isFindCommand(Command command) {
    return command == Command::FindLength || command == Command::FindSpace ||
           command == Command::FindSound || command == Command::FindVideo;
}

}  // namespace quovara::cli
