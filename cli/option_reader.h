// Reading quovara-cli's command line into a request: which options were
// given and with what texts, and whether they go together. Nothing is worked
// out here; plan_options.h reads the planning options' values.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "field_set.h"
#include "request.h"

namespace quovara::cli {

enum class Action { RunCommand, ShowHelp, ShowVersion, ReportUsageError };

struct ParsedArguments {
    Action action = Action::ReportUsageError;
    Request request;
    std::string usageError;  // set when action is ReportUsageError
    bool json = false;       // --json was given, even when the rest is wrong
};

// Reads the arguments that follow the program's name. Never throws on bad
// input: a bad command line is a usage error, not a failure of the calculator.
ParsedArguments parseArguments(std::span<const char* const> arguments);

// The option that sets a field's text, e.g. "--sound" for EditLyd.
std::string_view optionNameOf(Field field);

}  // namespace quovara::cli
