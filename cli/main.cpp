// quovara-cli: runs one command of the calculator on one field set, so that
// encodes can be planned from scripts. See fullHelp() for the interface.
#include <cstdio>
#include <exception>
#include <span>
#include <string>
#include <vector>

#include "arguments.h"
#include "calculation.h"
#include "help_text.h"
#include "number_text.h"

#if defined(_WIN32)
#include "windows_entry.h"
#endif

namespace {

using namespace quovara::cli;

constexpr const char* kProgramName = "quovara-cli";

void writeTo(std::FILE* stream, const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stream);
}

void reportError(const std::string& message) {
    writeTo(stderr, std::string(kProgramName) + ": " + message + "\n");
}

// Everything printed goes out at once at the end, so a failed write (a full
// disk, a closed pipe) is noticed and turns into an exit status.
int finish(const std::string& standardOutput, int exitStatus) {
    writeTo(stdout, standardOutput);
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        reportError("cannot write the output");
        return exitStatus == kExitDone ? kExitOutputFailed : exitStatus;
    }
    return exitStatus;
}

int runRequest(const Request& request) {
    const Outcome outcome = runCalculation(request);
    const int status = finish(outcome.standardOutput, outcome.exitStatus);
    if (!outcome.errorMessage.empty()) reportError(outcome.errorMessage);
    return status;
}

int run(std::span<const char* const> arguments) {
    // Before any field is read or written, as the window does at start-up.
    quovara::loadDecimalSeparatorFromUserLocale();

    const ParsedArguments parsed = parseArguments(arguments);
    switch (parsed.action) {
        case Action::ShowHelp:
#if defined(_WIN32)
            return finish(fullHelp() + windowsHelp(), kExitDone);
#else
            return finish(fullHelp(), kExitDone);
#endif
        case Action::ShowVersion:
            return finish(versionText(), kExitDone);
        case Action::ReportUsageError:
            reportError(parsed.usageError);
            writeTo(stderr, shortUsage());
            if (parsed.json) return finish(usageErrorJson(parsed.usageError), kExitUsage);
            return kExitUsage;
        case Action::RunCommand:
            break;
    }
    return runRequest(parsed.request);
}

int runGuarded(std::span<const char* const> arguments) {
    try {
        return run(arguments);
    } catch (const std::exception& error) {
        // Not a failure of the calculation (those are outcomes): a fault of
        // this program or of its surroundings, such as memory running out.
        reportError(std::string("internal error: ") + error.what());
        return kExitInternal;
    }
}

}  // namespace

#if defined(_WIN32)
// The UTF-16 command line, so that arguments outside the ANSI code page
// arrive whole.
int wmain(int argc, wchar_t** argv) {
    useBinaryStandardStreams();
    std::vector<std::string> texts;
    try {
        texts = utf8Arguments(argc, argv);
    } catch (const std::exception& error) {
        reportError(std::string("internal error: ") + error.what());
        return kExitInternal;
    }
    std::vector<const char*> arguments;
    for (const std::string& text : texts) arguments.push_back(text.c_str());
    return runGuarded(arguments);
}
#else
int main(int argc, char** argv) {
    return runGuarded({argv + 1, static_cast<std::size_t>(argc - 1)});
}
#endif
