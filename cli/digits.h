// An integer as plain digits, for encoders' arguments and JSON: '-' for a
// negative number, never a separator, whatever the locale.
#pragma once

#include <charconv>
#include <cstdint>
#include <string>

namespace quovara::cli {

inline std::string digitsOf(int64_t value) {
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

}  // namespace quovara::cli
