// Running what the user asked for: a fresh field set with the given fields
// and options, the plan's steps, the calculator's command, and the report of
// how it ended.
#pragma once

#include <string>

#include "exit_status.h"
#include "request.h"

namespace quovara::cli {

struct Outcome {
    int exitStatus = kExitDone;
    std::string standardOutput;
    std::string errorMessage;  // without the program's name; empty when done
    // The message is a usage error, reported as a wrong command line is; the
    // standard output is then left to that report.
    bool usageError = false;
};

// Errors of the calculator and of the plan become the outcome; anything else
// (an internal failure) propagates.
Outcome runRequest(const Request& request);

}  // namespace quovara::cli
