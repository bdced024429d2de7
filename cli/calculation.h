// Runs the requested command on a fresh field set and words the outcome.
#pragma once

#include <string>

#include "arguments.h"

namespace quovara::cli {

// Exit statuses; 64 and up follow the BSD sysexits convention.
enum ExitStatus : int {
    kExitDone = 0,
    kExitNotANumber = 1,
    kExitArithmetic = 2,
    kExitUsage = 64,
    kExitUnavailable = 69,  // --length-of in a build without media lengths
    kExitInternal = 70,
    kExitOutputFailed = 74,
};

struct Outcome {
    int exitStatus = kExitDone;
    std::string standardOutput;
    std::string errorMessage;  // without the program's name; empty when done
};

// Errors of the calculator become the outcome; anything else (an internal
// failure) propagates.
Outcome runCalculation(const Request& request);

// The outcome of a command line that is wrong, as --json words it.
std::string usageErrorJson(const std::string& message);

}  // namespace quovara::cli
