// Small text rules shared by every part that words messages or reads names:
// quoting a text, lower-casing a name, writing an integer as plain digits.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quovara {

// A text as messages quote it: between single quotes, as it was given.
std::string quoted(std::string_view text);

// The text with its ASCII letters in lower case, for names taken in any case.
std::string lowerCase(std::string_view text);

// An integer as plain digits, for encoders' arguments, JSON and number
// writing: '-' for a negative number, never a separator, whatever the locale.
std::string digitsOf(int64_t value);

}  // namespace quovara
