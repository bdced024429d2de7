/*
 * Reads a frame rate text into an exact 64-bit fraction and into the one or two Extended numbers
 * it was written with. readFrameRate splits at the first slash, has readExactDecimal parse each
 * side and multiplies crosswise; the result is not reduced, so 23.976 is 23976/1000.
 * readExactDecimal reports a bad text by returning none, while readFrameRate throws.
 */
#include "frame_rate.h"

#include <charconv>
#include <string>

#include "decimal_digits.h"
#include "plain_text.h"

namespace quovara::plan {
namespace {

// Digits a fraction may keep exactly in 64 bits beside its whole part.
constexpr std::size_t kMostDigits = 18;

}  // namespace

std::optional<Fraction> readExactDecimal(std::string_view text, char separator) {
    const auto decimal = readPlainDecimal(text, separator);
    if (!decimal) return std::nullopt;
    // The scale counts the digits after the separator: 0239760 with scale 4 splits into 023 and
    // 9760, trimmed below to 23 and 976.
    const std::size_t wholeLength = decimal->digits.size() - decimal->scale;
    std::string whole = decimal->digits.substr(0, wholeLength);
    std::string fraction = decimal->digits.substr(wholeLength);
    while (whole.size() > 1 && whole.front() == '0') whole.erase(0, 1);
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    // Checked after trimming, so padding zeros do not count; 18 digits, and a denominator of
    // 10^18, stay below 2^63.
    if (whole.size() + fraction.size() > kMostDigits) return std::nullopt;
    const std::string digits = whole + fraction;
    Fraction value{0, 1};
    if (!digits.empty())
        std::from_chars(digits.data(), digits.data() + digits.size(), value.numerator);
    for (std::size_t i = 0; i < fraction.size(); ++i) value.denominator *= 10;
    return value;
}

namespace {

Extended valueOf(const Fraction& fraction) {
    return Extended::fromInt64(fraction.numerator) / Extended::fromInt64(fraction.denominator);
}

[[noreturn]] void refuse(std::string_view text, const std::string& why) {
    throw FrameRateError(quoted(text) + why);
}

}  // namespace

FrameRate readFrameRate(std::string_view text, char separator) {
    const std::size_t slash = text.find('/');
    const auto top = readExactDecimal(text.substr(0, slash), separator);
    std::optional<Fraction> bottom = Fraction{1, 1};
    if (slash != std::string_view::npos)
        bottom = readExactDecimal(text.substr(slash + 1), separator);
    // Tested before the general refusal so that a leading minus gets the more telling message.
    if (!text.empty() && text.front() == '-')
        refuse(text, " is no frame rate: it must be more than 0");
    if (!top || !bottom) refuse(text, " is neither a number nor a fraction N/D");
    FrameRate rate;
    // (a/b) / (c/d) = ad / bc; the products can overflow although each side fits.
    if (__builtin_mul_overflow(top->numerator, bottom->denominator, &rate.exact.numerator) ||
        __builtin_mul_overflow(top->denominator, bottom->numerator, &rate.exact.denominator)) {
        refuse(text, " has too many digits");
    }
    // Catches a zero on either side, such as 0 or 24/0.
    if (rate.exact.numerator <= 0 || rate.exact.denominator <= 0) {
        refuse(text, " is no frame rate: it must be more than 0");
    }
    rate.numerator = valueOf(*top);
    if (slash != std::string_view::npos) rate.denominator = valueOf(*bottom);
    return rate;
}

}  // namespace quovara::plan
