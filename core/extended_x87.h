// Hardware extended value: x86 long double, which GCC and Clang hold in the
// x87 80-bit format. Each addition, subtraction, multiplication and division
// runs with the x87 unit at 64-bit precision and rounding to nearest, which
// makes plain long double arithmetic exactly the format's correctly rounded
// arithmetic. The unit's control word belongs to the thread, and a thread may
// start at 53-bit precision (threads that Windows creates do), so each
// operation checks it and sets it for its own duration where it differs. The
// three stopping conditions are tested on operands and results instead of
// trapping, so exceptions stay masked.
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

    friend Extended operator+(Extended a, Extended b) {
        return checked(
            atFullPrecision(a.v_, b.v_, [](long double x, long double y) { return x + y; }));
    }
    friend Extended operator-(Extended a, Extended b) {
        return checked(
            atFullPrecision(a.v_, b.v_, [](long double x, long double y) { return x - y; }));
    }
    friend Extended operator*(Extended a, Extended b) {
        return checked(
            atFullPrecision(a.v_, b.v_, [](long double x, long double y) { return x * y; }));
    }
    friend Extended operator/(Extended a, Extended b) {
        if (b.v_ == 0.0L) {
            if (a.v_ == 0.0L) throw EInvalidOp();
            throw EZeroDivide();
        }
        return checked(
            atFullPrecision(a.v_, b.v_, [](long double x, long double y) { return x / y; }));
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

    // x87 control word: precision control (bits 8-9) 11 = 64-bit significand,
    // rounding control (bits 10-11) 00 = to nearest, exception masks (bits
    // 0-5) all set.
    static constexpr uint16_t kControlFields = 0x0F3F;
    static constexpr uint16_t kFullPrecisionNearestMasked = 0x033F;

    // op(x, y) with the control word at full precision, to nearest, and the
    // thread's own control word again afterwards. The empty asm statements
    // pin the operation between the two loads of the control word: the
    // operands count as written after the first, the result as read before
    // the second, and volatile asm statements keep their order.
    template <class Operation>
    static long double atFullPrecision(long double x, long double y, Operation op) {
        uint16_t threads = 0;
        __asm__ volatile("fnstcw %0" : "=m"(threads));
        if ((threads & kControlFields) == kFullPrecisionNearestMasked) return op(x, y);
        const uint16_t full =
            static_cast<uint16_t>((threads & ~kControlFields) | kFullPrecisionNearestMasked);
        __asm__ volatile("fldcw %0" : : "m"(full));
        __asm__ volatile("" : "+m"(x), "+m"(y));
        long double result = op(x, y);
        __asm__ volatile("" : "+m"(result));
        __asm__ volatile("fldcw %0" : : "m"(threads));
        return result;
    }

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
