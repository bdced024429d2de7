// quovara-cli: runs one command of the calculator on one field set, so that
// encodes can be planned from scripts. See fullHelp() for the interface.
#include <cstdio>
#include <exception>
#include <span>
#include <string>
#include <vector>

#include "exit_status.h"
#include "help_text.h"
#include "number_text.h"
#include "option_reader.h"
#include "report.h"
#include "run_request.h"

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

// The message, the short usage, and with --json the JSON object.
int reportUsageError(const std::string& message, bool json) {
    reportError(message);
    writeTo(stderr, shortUsage());
    if (json) return finish(usageErrorJson(message), kExitUsage);
    return kExitUsage;
}

int runAndReport(const Request& request) {
    const Outcome outcome = runRequest(request);
    if (outcome.usageError) return reportUsageError(outcome.errorMessage, request.json);
    const int status = finish(outcome.standardOutput, outcome.exitStatus);
    if (!outcome.errorMessage.empty()) reportError(outcome.errorMessage);
    return status;
}

int runCommandLine(std::span<const char* const> arguments) {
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
            return reportUsageError(parsed.usageError, parsed.json);
        case Action::RunCommand:
            break;
    }
    return runAndReport(parsed.request);
}

int runGuarded(std::span<const char* const> arguments) {
    try {
        return runCommandLine(arguments);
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
