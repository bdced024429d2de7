// The frame rate of an encode: a number or a fraction N/D (24000/1001) of
// plain decimals, kept exact for counting frames and as the two numbers
// given for bits per pixel.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "container_overhead.h"
#include "errors.h"
#include "extended.h"

namespace quovara::plan {

// A text that is no frame rate; the message quotes it and says why.
class FrameRateError : public Exception {
public:
    using Exception::Exception;
};

struct FrameRate {
    Fraction exact;                       // frames per second, more than 0
    Extended numerator;                   // N, as number reading gives it
    std::optional<Extended> denominator;  // D, when the text is a fraction
};

// A plain decimal (digits with at most one `separator`) as an exact
// fraction; none for any other text, or one with more significant digits
// than 64 bits hold exactly (18).
std::optional<Fraction> readExactDecimal(std::string_view text, char separator);

// Digits with at most one `separator` on each side of an optional '/', each
// side at most 18 significant digits, the rate more than 0. Throws
// FrameRateError.
FrameRate readFrameRate(std::string_view text, char separator);

}  // namespace quovara::plan
