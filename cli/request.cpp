#include "request.h"

#include "table_lookup.h"

namespace quovara::cli {
namespace {

struct CommandName {
    std::string_view name;
    Command command;
};

constexpr std::array<CommandName, 9> kCommandNames = {{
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
    const CommandName* entry = entryNamed(kCommandNames, name);
    if (entry == nullptr) return std::nullopt;
    return entry->command;
}

std::string_view commandName(Command command) {
    const CommandName* entry = entryWith(kCommandNames, &CommandName::command, command);
    return entry == nullptr ? std::string_view() : entry->name;
}

bool isFindCommand(Command command) {
    return command == Command::FindLength || command == Command::FindSpace ||
           command == Command::FindSound || command == Command::FindVideo;
}

}  // namespace quovara::cli
