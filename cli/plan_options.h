// The planning options' texts read into the planner's values, each once,
// before any step of the plan runs; and the planner's errors worded for the
// command line: the option they concern, and the exit status they end in.
#pragma once

#include <string>

#include "errors.h"
#include "plan.h"
#include "plan_error.h"
#include "request.h"

namespace quovara::cli {

// A planning option whose value is refused, or a step of the plan that
// failed: the message starts with the option it concerns. A refused SIZE or
// track ends in kExitUsage, as a wrong command line does.
class OptionError : public Exception {
public:
    OptionError(int status, std::string message) : Exception(std::move(message)), status_(status) {}
    int status() const { return status_; }

private:
    int status_;
};

// Reads every planning option in the order the plan uses them: --target,
// --reserve, --track, --width, --height, --fps, --margin. Throws OptionError.
plan::Plan readPlanOptions(const PlanOptions& options);

// The planner's error as the command line reports it.
OptionError optionErrorOf(const plan::PlanError& error);

}  // namespace quovara::cli
