// Whole-number arithmetic shared by the media lengths and the encode plan,
// which count time in microseconds and bytes in whole bytes.
#pragma once

#include <cstdint>

namespace quovara {

inline constexpr int64_t kMicrosecondsPerSecond = 1'000'000;

// a / b rounded up, for a >= 0 and b > 0.
constexpr int64_t ceilDiv(int64_t a, int64_t b) { return a / b + (a % b != 0 ? 1 : 0); }

}  // namespace quovara
