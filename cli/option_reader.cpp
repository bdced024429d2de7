/*
 * Turns the command-line arguments into a ParsedArguments: a request to run, a wish for help or
 * the version, or a usage error. A single pass stores each option in the request, and only then
 * are the options checked against each other, so their order on the line does not matter to those
 * checks. The action in the result doubles as the state of the reading: while it is RunCommand
 * nothing has gone wrong, and any other value ends the pass and skips the remaining checks.
 * Container and codec names wait as plain text until the checks resolve them.
 */
#include "option_reader.h"

#include <array>
#include <cstddef>
#include <optional>
#include <vector>

#include "plain_text.h"
#include "table_lookup.h"

namespace quovara::cli {
namespace {

// Read in both directions: readOption finds the field for a name, optionNameOf the name for a
// field. The array size is written out, so a new row needs a higher count.
constexpr std::array<NamedValue<Field>, 7> kFieldOptions = {{
    {"--hours", Field::EditHour},
    {"--minutes", Field::EditMin},
    {"--seconds", Field::EditSek},
    {"--space", Field::EditMb},
    {"--sound", Field::EditLyd},
    {"--video", Field::EditVideo},
    {"--add-value", Field::EditAdd},
}};

constexpr std::array<NamedValue<ByteType>, 3> kUnitNames = {{
    {"megabyte", Megabyte},
    {"kilobyte", Kilobyte},
    {"byte", Byte},
}};

// The enum value itself is the position in fieldTexts, so renumbering Field moves the texts too.
std::size_t indexOf(Field field) { return static_cast<std::size_t>(field); }

// Walks the arguments once, left to right. An option given more than once
// keeps its last value, so a script can put its defaults first and override
// them later on the same line.
class ArgumentReader {
public:
    // Keeps views of the caller's characters, not copies, so these must outlive the reader. What
    // goes into the request is copied into strings.
    explicit ArgumentReader(std::span<const char* const> arguments)
        : arguments_(arguments.begin(), arguments.end()) {}

    ParsedArguments read() {
        // Looked up before the pass because the pass stops at the first error and might never
        // reach a later --json.
        result_.json = jsonRequested();
        // Stops at the first argument that settles the action: "--help --bogus" shows the help,
        // "--bogus --help" reports the unknown option.
        while (next_ < arguments_.size() && result_.action == Action::RunCommand) {
            // next_ moves on before the argument is read, so valueOf finds the following argument
            // there.
            readOne(arguments_[next_++]);
        }
        // Help and version have changed the action by now, so they need no command.
        if (result_.action == Action::RunCommand && !haveCommand_) {
            fail("no COMMAND given");
        }
        if (result_.action == Action::RunCommand) checkPlanningOptions();
        return result_;
    }

private:
    void readOne(std::string_view argument) {
        // An argument with a single dash, such as "-x", also lands in readCommand, which then
        // calls it an unknown option. After "--" even "--all" is taken as a command name.
        if (onlyCommandsFollow_ || !argument.starts_with("--")) {
            readCommand(argument);
        } else if (argument == "--") {
            onlyCommandsFollow_ = true;
        } else {
            readOption(argument);
        }
    }

    void readCommand(std::string_view argument) {
        const auto command = commandNamed(argument);
        if (!command) {
            const bool looksLikeOption = !onlyCommandsFollow_ && argument.starts_with("-");
            fail((looksLikeOption ? "unknown option " : "unknown command ") + quoted(argument));
        } else if (haveCommand_) {
            fail("only one COMMAND may be given, found " + quoted(argument) + " after another");
        } else {
            result_.request.command = *command;
            haveCommand_ = true;
        }
    }

    void readOption(std::string_view argument) {
        // Splits at the first '=' only, so "--target=a=b" has the value "a=b". Without '=' the
        // npos makes substr return the whole argument and `attached` stays empty, which differs
        // from "--target=", where it holds an empty text.
        const auto equals = argument.find('=');
        const std::string_view name = argument.substr(0, equals);
        std::optional<std::string_view> attached;
        if (equals != std::string_view::npos) attached = argument.substr(equals + 1);

        if (const std::optional<Field> field = valueNamed(kFieldOptions, name)) {
            if (auto text = valueOf(name, attached)) {
                result_.request.fieldTexts[indexOf(*field)] = std::string(*text);
            }
        } else if (name == "--unit") {
            readUnit(name, attached);
        } else if (name == "--add" || name == "--no-round" || name == "--all" || name == "--help" ||
                   name == "--version" || name == "--json" || name == "--no-b-frames") {
            readSwitch(name, attached);
        } else if (name == "--for") {
            readEncoder(name, attached);
        } else if (auto* list = repeatableOption(name)) {
            // The pointer leads straight into the request, so the list grows there; a missing
            // value adds nothing.
            if (auto text = valueOf(name, attached)) list->emplace_back(*text);
        } else if (auto* text = planningOption(name)) {
            if (auto value = valueOf(name, attached)) *text = std::string(*value);
        } else {
            fail("unknown option " + quoted(name));
        }
    }

    void readUnit(std::string_view name, std::optional<std::string_view> attached) {
        const auto text = valueOf(name, attached);
        if (!text) return;
        if (const std::optional<ByteType> unit = valueNamed(kUnitNames, *text)) {
            result_.request.unit = *unit;
        } else {
            fail("--unit takes megabyte, kilobyte or byte, not " + quoted(*text));
        }
    }

    void readSwitch(std::string_view name, std::optional<std::string_view> attached) {
        // Tests whether a value is present, not its content, so "--all=" is refused as well.
        if (attached) {
            fail("option " + quoted(name) + " takes no value");
            return;
        }
        if (name == "--add") {
            result_.request.addPercentage = true;
        } else if (name == "--no-round") {
            result_.request.noRound = true;
        } else if (name == "--all") {
            result_.request.printAll = true;
        } else if (name == "--json") {
            result_.request.json = true;
        } else if (name == "--no-b-frames") {
            result_.request.plan.bFrames = false;
        } else if (name == "--help") {
            result_.action = Action::ShowHelp;
        } else {
            // Reached by --version alone, because readOption passes on a fixed list of names. A
            // switch added to that list needs its own branch above, or it would show the version.
            result_.action = Action::ShowVersion;
        }
    }

    void readEncoder(std::string_view name, std::optional<std::string_view> attached) {
        const auto text = valueOf(name, attached);
        if (!text) return;
        if (const auto encoder = plan::encoderNamed(*text)) {
            result_.request.plan.encoder = *encoder;
        } else {
            fail("--for takes ffmpeg, x264 or handbrake, not " + quoted(*text));
        }
    }

    // Options given once or more, each time adding a value.
    std::vector<std::string>* repeatableOption(std::string_view name) {
        if (name == "--reserve") return &result_.request.plan.reserves;
        if (name == "--track") return &result_.request.plan.tracks;
        if (name == "--length-of") return &result_.request.plan.lengthsOf;
        return nullptr;
    }

    // Options that take one text; the last one given counts.
    std::optional<std::string>* planningOption(std::string_view name) {
        if (name == "--target") return &result_.request.plan.target;
        if (name == "--container") return &containerName_;
        if (name == "--video-codec") return &videoCodecName_;
        if (name == "--margin") return &result_.request.plan.margin;
        if (name == "--width") return &result_.request.plan.width;
        if (name == "--height") return &result_.request.plan.height;
        if (name == "--fps") return &result_.request.plan.fps;
        return nullptr;
    }

    // --json also shapes the report of a usage error, so it counts wherever
    // it stands among the options, also after the argument that is wrong.
    bool jsonRequested() const {
        for (std::string_view argument : arguments_) {
            if (argument == "--") return false;
            if (argument == "--json") return true;
        }
        return false;
    }

    // An option given with an empty text counts as given too.
    bool fieldGiven(Field field) const {
        return result_.request.fieldTexts[indexOf(field)].has_value();
    }

    // The planning options against each other and the rest of the line.
    void checkPlanningOptions() {
        // Runs only after a pass without errors. Each failed check returns at once, so the message
        // names the first conflict found.
        const Request& request = result_.request;
        const PlanOptions& plan = request.plan;
        if (plan.target && (fieldGiven(Field::EditMb) || request.unit)) {
            return fail("--target sets the disk space in bytes: give no --space or --unit with it");
        }
        if (!plan.reserves.empty() && !plan.target) return fail("--reserve needs --target");
        if (!plan.tracks.empty() && fieldGiven(Field::EditLyd)) {
            return fail("--track sets the sound bitrate: give no --sound with it");
        }
        if (!plan.tracks.empty() && request.command == Command::FindSound) {
            return fail("--track sets the sound bitrate, which find-sound would replace");
        }
        if (!plan.lengthsOf.empty() && (fieldGiven(Field::EditHour) || fieldGiven(Field::EditMin) ||
                                        fieldGiven(Field::EditSek))) {
            return fail(
                "--length-of sets hours, minutes and seconds: give no --hours, --minutes or "
                "--seconds with it");
        }
        // Adds up the three booleans. --fps alone gives 1 and passes the next check, since neither
        // width nor height is set; --width with --fps gives 2 and fails.
        const int pictureOptions =
            plan.width.has_value() + plan.height.has_value() + plan.fps.has_value();
        // --fps alone gives the frame rate; the picture needs all three.
        if ((plan.width || plan.height) && pictureOptions != 3) {
            return fail("--width, --height and --fps go together");
        }
        if ((plan.encoder || pictureOptions != 0) && !isFindCommand(request.command)) {
            return fail(
                "--for, --width, --height and --fps go with find-length, find-space, find-sound "
                "or find-video");
        }
        // The container must be resolved first, because checkVideoCodec looks at plan.container.
        checkContainerOptions();
        checkVideoCodec();
    }

    // --video-codec counts where a container's track or an encoder's terms
    // use it; x264 decides it.
    void checkVideoCodec() {
        // The action is tested again because checkContainerOptions may just have failed, and a
        // second fail() would replace its message.
        if (!videoCodecName_ || result_.action != Action::RunCommand) return;
        Request& request = result_.request;
        request.plan.videoCodec = plan::videoCodecNamed(*videoCodecName_);
        if (!request.plan.videoCodec) {
            return fail("--video-codec takes " + plan::videoCodecList() + ", not " +
                        quoted(*videoCodecName_));
        }
        if (!request.plan.container && !request.plan.encoder) {
            return fail("--video-codec goes with --container or --for");
        }
        // An encoder that was not given compares unequal to X264, so this check then does not
        // apply.
        if (request.plan.encoder == plan::Encoder::X264 &&
            *request.plan.videoCodec != plan::VideoCodec::H264) {
            return fail("--for x264 encodes h264, not " +
                        std::string(plan::nameOf(*request.plan.videoCodec)));
        }
    }

    void checkContainerOptions() {
        Request& request = result_.request;
        // A reference, not a copy: the container assigned through `request` below is visible in
        // `plan` right away.
        const PlanOptions& plan = request.plan;
        if (!containerName_) {
            // Without a container these two options would have nothing to act on, so they are
            // refused rather than ignored.
            if (plan.margin) return fail("--margin goes with --container");
            if (!plan.bFrames) return fail("--no-b-frames goes with --container");
            return;
        }
        request.plan.container = plan::containerNamed(*containerName_);
        if (!plan.container) {
            return fail("--container takes " + plan::containerList() + ", not " +
                        quoted(*containerName_));
        }
        if (request.command != Command::FindVideo && request.command != Command::FindSpace) {
            return fail("--container goes with find-video or find-space");
        }
        if (request.command == Command::FindVideo && !plan.target) {
            return fail("--container with find-video needs --target, the size the file must fit");
        }
        if (request.command == Command::FindSpace && (plan.target || request.unit)) {
            return fail(
                "--container with find-space gives the whole file in bytes: give no --target or "
                "--unit with it");
        }
        if (request.command == Command::FindSpace && plan.margin) {
            return fail("--margin goes with find-video: find-space predicts the file itself");
        }
        // Either source is enough here; whether a file named by --length-of really yields a frame
        // rate is not checked at this point.
        if (!plan.fps && plan.lengthsOf.empty()) {
            return fail(
                "--container needs the frame rate: give --fps, or a video file to --length-of");
        }
    }

    // The value of an option that takes one: after '=' in the same argument,
    // else the whole next argument, whatever it holds (empty, leading '-',
    // blanks), just as it would be typed into the window's box.
    std::optional<std::string_view> valueOf(std::string_view name,
                                            std::optional<std::string_view> attached) {
        // In "--hours --minutes 5" the text "--minutes" becomes the value of --hours, and 5 is
        // then read as a command.
        if (attached) return attached;
        if (next_ < arguments_.size()) return arguments_[next_++];
        fail("option " + quoted(name) + " needs a value");
        return std::nullopt;
    }

    // Only records the error and does not throw, so callers must return or do nothing more
    // themselves. A second call would overwrite the first message.
    void fail(std::string message) {
        result_.action = Action::ReportUsageError;
        result_.usageError = std::move(message);
    }

    std::vector<std::string_view> arguments_;
    std::size_t next_ = 0;
    std::optional<std::string> containerName_;   // --container, until checked
    std::optional<std::string> videoCodecName_;  // --video-codec, until checked
    bool onlyCommandsFollow_ = false;
    bool haveCommand_ = false;
    ParsedArguments result_{Action::RunCommand, {}, {}};
};

}  // namespace

ParsedArguments parseArguments(std::span<const char* const> arguments) {
    return ArgumentReader(arguments).read();
}

std::string_view optionNameOf(Field field) {
    // An empty name means the table has no row for the field; the caller still gets a printable
    // text. The returned view needs no owner, as the names are literals.
    const std::string_view name = nameOfValue(kFieldOptions, field);
    return name.empty() ? "--unknown-field" : name;
}

}  // namespace quovara::cli
