// A text as messages quote it: between single quotes, as it was given.
#pragma once

#include <string>
#include <string_view>

namespace quovara::cli {

inline std::string quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

}  // namespace quovara::cli
