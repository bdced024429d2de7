// Hardware extended value: x86 long double, which GCC and Clang hold in the
// x87 80-bit format. The x87 unit's default control word on every x86 system
// we target is 64-bit precision, round to nearest, all exceptions masked, so
// plain long double arithmetic is exactly the format's correctly rounded
// arithmetic; the three stopping conditions are tested on operands and
// results instead of trapping.
#pragma once

#include <cfenv>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "errors.h"

#if LDBL_MANT_DIG != 64 || LDBL_MAX_EXP != 16384
#error "long double is not the x87 80-bit format here; configure with QUOVARA_SOFTWARE_EXTENDED=ON"
#endif

namespace quovara {

class Extended {
public:
    constexpr Extended() = default;

    static Extended fromInt64(int64_t v) { return Extended(static_cast<long double>(v)); }
    static Extended fromParts(uint64_t significand, int exp2) {
        const auto value = static_cast<long double>(significand);  // exact: 64-bit significand
        return Extended(exp2 == 0 ? value : std::ldexp(value, exp2));
    }

    friend Extended operator+(Extended a, Extended b) { return checked(a.v_ + b.v_); }
    friend Extended operator-(Extended a, Extended b) { return checked(a.v_ - b.v_); }
    friend Extended operator*(Extended a, Extended b) { return checked(a.v_ * b.v_); }
    friend Extended operator/(Extended a, Extended b) {
        if (b.v_ == 0.0L) {
            if (a.v_ == 0.0L) throw EInvalidOp();
            throw EZeroDivide();
        }
        return checked(a.v_ / b.v_);
    }
    Extended operator-() const { return Extended(-v_); }
    Extended abs() const { return Extended(std::fabs(v_)); }

    friend bool operator==(Extended a, Extended b) { return a.v_ == b.v_; }
    friend bool operator!=(Extended a, Extended b) { return a.v_ != b.v_; }
    friend bool operator<(Extended a, Extended b) { return a.v_ < b.v_; }
    friend bool operator<=(Extended a, Extended b) { return a.v_ <= b.v_; }
    friend bool operator>(Extended a, Extended b) { return a.v_ > b.v_; }
    friend bool operator>=(Extended a, Extended b) { return a.v_ >= b.v_; }

    bool isNegative() const { return std::signbit(v_); }
    bool isZero() const { return v_ == 0.0L; }
    bool isBelowNormal() const { return (signExponentBits() & 0x7FFF) == 0; }
    int exponent2() const { return (signExponentBits() & 0x7FFF) - 16383; }  // x normal

    // rint rounds by the unit's mode, which is always to nearest, ties to even here.
    int64_t roundToInt64() const { return toInt64InRange(__builtin_rintl(v_)); }
    int64_t floorToInt64() const { return toInt64InRange(std::floor(v_)); }

    uint16_t signExponentBits() const {
        uint16_t se;
        std::memcpy(&se, reinterpret_cast<const unsigned char*>(&v_) + 8, sizeof se);
        return se;
    }
    uint64_t significandBits() const {
        uint64_t m;
        std::memcpy(&m, &v_, sizeof m);
        return m;
    }

private:
    explicit constexpr Extended(long double v) : v_(v) {}

    static Extended checked(long double r) {
        if (std::isinf(r)) {
            // The stopped operation leaves no trace for the next computation.
            std::feclearexcept(FE_OVERFLOW | FE_INEXACT);
            throw EOverflow();
        }
        return Extended(r);
    }
    static int64_t toInt64InRange(long double integral) {
        // -2^63 and 2^63 are exact in the format, so the bounds test is exact.
        constexpr long double kTwo63 = 9223372036854775808.0L;
        if (!(integral >= -kTwo63 && integral < kTwo63)) throw EInvalidOp();
        return static_cast<int64_t>(integral);
    }

    long double v_ = 0.0L;
};

}  // namespace quovara
