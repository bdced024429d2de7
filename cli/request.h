// What the user asked quovara-cli for: one command of the calculator, the
// fields and options it starts from, the encode to plan and the output's form.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "container_overhead.h"
#include "encoder_terms.h"
#include "field_set.h"
#include "video_codec.h"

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

// The planning options as the command line gave them: the names read, the
// values' texts not yet (plan_options.h reads them).
struct PlanOptions {
    std::optional<std::string> target;     // --target SIZE
    std::vector<std::string> reserves;     // --reserve SIZE, each one given
    std::vector<std::string> tracks;       // --track KBITS[:CODEC[:HZ]], in the order given
    std::vector<std::string> lengthsOf;    // --length-of FILE, each one given
    std::optional<plan::Encoder> encoder;  // --for
    // --width and --height need --fps; --fps alone gives the frame rate.
    std::optional<std::string> width;
    std::optional<std::string> height;
    std::optional<std::string> fps;
    std::optional<plan::Container> container;    // --container NAME
    std::optional<std::string> margin;           // --margin PERCENT
    bool bFrames = true;                         // --no-b-frames turns it off
    std::optional<plan::VideoCodec> videoCodec;  // --video-codec NAME
};

// Fields and options not given keep the defaults of a fresh field set.
struct Request {
    Command command = Command::FindVideo;
    std::array<std::optional<std::string>, kAllFields.size()> fieldTexts;
    std::optional<ByteType> unit;
    bool addPercentage = false;
    bool noRound = false;
    bool printAll = false;
    bool json = false;
    PlanOptions plan;  // --target, --reserve, --track, --length-of, --for, ...
};

}  // namespace quovara::cli
