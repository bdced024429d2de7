// What quovara-cli prints on standard output, in either form: text (the
// result, or the field set as Key=value lines) or one JSON object (--json).
#pragma once

#include <string>

#include "field_set.h"
#include "plan.h"
#include "request.h"

namespace quovara::cli {

// After the command and the plan have run: the result, or the field set with
// --all, round-all and clear-all, then the plan's encoder terms and bits per
// pixel.
std::string doneReport(const Request& request, const FieldHolder& fields,
                       const plan::PlanWorking& working);

// After a failure with exit status `status`: the field set as the failure
// left it where the text output shows the field set, else nothing; with
// --json the object, with `message` as its error.
std::string failureReport(const Request& request, const FieldHolder& fields, int status,
                          const std::string& message);

// A command line that is wrong, as --json words it.
std::string usageErrorJson(const std::string& message);

}  // namespace quovara::cli
