/*
 * Each function returns a new string, so no result refers to the caller's text.
 */
#include "plain_text.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace quovara {

std::string quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

std::string lowerCase(std::string_view text) {
    std::string lower(text);
    // Taking unsigned char keeps bytes above 127 from reaching std::tolower as negative values.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

std::string digitsOf(int64_t value) {
    // The longest value, INT64_MIN, takes 20 characters, so to_chars always fits.
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

}  // namespace quovara
