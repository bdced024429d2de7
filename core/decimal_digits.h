// Plain decimal numbers as exact digits: digits with at most one decimal
// separator, no sign, no exponent, no blanks. Sizes, margins, frame rates and
// length fields are read this way where they must stay exact, and their
// scaled values are written back in the same form.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace quovara {

// digits / 10^scale: every digit as given (leading zeros kept), `scale` of
// them after the separator.
struct DecimalDigits {
    std::string digits;
    unsigned scale = 0;
};

// Reads the plain decimal at the start of `text`: digits with at most one
// `separator`, at least one digit. Returns how many characters it takes, 0
// when there is no such number there.
std::size_t readDecimalPrefix(std::string_view text, char separator, DecimalDigits& decimal);

// The whole of `text` as a plain decimal; none when anything else is in it.
std::optional<DecimalDigits> readPlainDecimal(std::string_view text, char separator);

// The shortest text of digits / 10^scale for `digits` without leading zeros
// ("" or "0" for zero): no trailing zeros in the fraction, no separator for
// a whole number, "0" for zero.
std::string scaledDecimalText(std::string digits, unsigned scale, char separator);

}  // namespace quovara
