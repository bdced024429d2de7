#include "request.h"

#include <algorithm>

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
    for (const auto& entry : kCommandNames) {
        if (entry.name == name) return entry.command;
    }
    return std::nullopt;
}

std::string_view commandName(Command command) {
    const auto* it = std::find_if(kCommandNames.begin(), kCommandNames.end(),
                                  [command](const CommandName& c) { return c.command == command; });
    return it == kCommandNames.end() ? std::string_view() : it->name;
}

bool isFindCommand(Command command) {
    return command == Command::FindLength || command == Command::FindSpace ||
           command == Command::FindSound || command == Command::FindVideo;
}

}  // namespace quovara::cli
