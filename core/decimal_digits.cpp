/*
 * Splits plain decimals into a digit string and a scale, and writes such pairs back, working on
 * characters throughout so that no digit is lost to rounding. "12.50" becomes "1250" with scale 2.
 */
#include "decimal_digits.h"

namespace quovara {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::size_t readDecimalPrefix(std::string_view text, char separator, DecimalDigits& decimal) {
    decimal = DecimalDigits{};
    bool separatorSeen = false;
    std::size_t pos = 0;
    for (; pos < text.size(); ++pos) {
        const char c = text[pos];
        if (isDigit(c)) {
            decimal.digits += c;
            if (separatorSeen) ++decimal.scale;
        } else if (c == separator && !separatorSeen) {
            separatorSeen = true;
        } else {
            break;
        }
    }
    // A lone separator counts as no number, while "5." takes two characters with scale 0.
    return decimal.digits.empty() ? 0 : pos;
}

std::optional<DecimalDigits> readPlainDecimal(std::string_view text, char separator) {
    DecimalDigits decimal;
    // Empty text needs its own test, since the prefix length 0 would equal its size.
    if (text.empty() || readDecimalPrefix(text, separator, decimal) != text.size()) {
        return std::nullopt;
    }
    return decimal;
}

std::string scaledDecimalText(std::string digits, unsigned scale, char separator) {
    while (scale > 0 && !digits.empty() && digits.back() == '0') {
        digits.pop_back();
        --scale;
    }
    if (digits.empty() || digits == "0") return "0";
    // Pads so a digit precedes the separator: "5" with scale 3 becomes "0005", then "0.005".
    if (digits.size() <= scale) digits.insert(0, scale + 1 - digits.size(), '0');
    if (scale > 0) digits.insert(digits.size() - scale, 1, separator);
    return digits;
}

}  // namespace quovara
