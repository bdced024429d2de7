// Sizes of discs and files for a target and its reserves: a decimal number with
// a unit of 1000 or 1024 bytes, or the name of a medium, turned into an exact
// number of bytes. Nothing here rounds: the byte count is an exact decimal,
// and the disk-space field receives it as text, which the core then reads as
// it reads anything typed into the box.
#pragma once

#include <string>
#include <string_view>

#include "errors.h"

namespace quovara::plan {

// A SIZE text that names no size; the message quotes it and says why.
class SizeError : public Exception {
public:
    using Exception::Exception;
};

// An exact decimal number of bytes: digits / 10^scale, with a sign. The
// digits are kept as decimal text of any length, so a size written with many
// digits, or far beyond what the field holds, is still exact (and its error
// message says exactly how many bytes it is). The arithmetic is the
// schoolbook one on digits; the numbers here are a few dozen digits long.
class ByteCount {
public:
    ByteCount() = default;
    // `digits`: decimal digits only (leading zeros allowed, at least one).
    ByteCount(std::string_view digits, unsigned scale);

    ByteCount operator*(unsigned long factor) const;
    ByteCount operator+(const ByteCount& other) const;
    ByteCount operator-(const ByteCount& other) const;
    friend bool operator<(const ByteCount& a, const ByteCount& b);
    bool isNegative() const { return negative_; }

    // The shortest decimal text of the exact value: no trailing zeros in the
    // fraction, no separator for a whole number, '-' when negative.
    std::string text(char separator) const;

private:
    // The magnitude's digits, most significant first, without leading zeros;
    // empty for zero, which is never negative.
    std::string digits_;
    unsigned scale_ = 0;
    bool negative_ = false;

    ByteCount withScale(unsigned scale) const;
    static ByteCount sum(const ByteCount& a, const ByteCount& b, bool subtract);
};

// The largest byte count the disk-space field holds as an exact integer:
// 2^63 - 1, the end of the range of the rounding rule.
ByteCount largestExactByteCount();

// Reads a SIZE: digits with at most one `separator`, then (after optional
// blanks) one of B kB MB GB TB (powers of 1000) or KiB MiB GiB TiB (powers
// of 1024); or a medium name (cd74 cd80 dvd5 dvd9 bd25 bd50, any case).
// Throws SizeError for anything else: no unit, the ambiguous K M G T and KB,
// an unknown unit or medium, a sign, or a count beyond largestExactByteCount.
ByteCount readSize(std::string_view text, char separator);

// "cd74 681984000, cd80 737280000, ...": the media and their byte counts.
std::string mediaList();

}  // namespace quovara::plan
