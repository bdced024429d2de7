// Software extended value: the IEEE 754 double-extended format (sign, 15-bit
// exponent with bias 16383, 64-bit significand with an explicit leading bit,
// denormals) with the same narrow interface as the x87 version in
// extended_x87.h (see extended.h for the contract).
//
// A value is held as its 80-bit pattern, so it stays a small copyable value
// type. Each arithmetic operation unpacks its operands into MPFR numbers on
// the stack (64-bit precision), computes the exactly rounded result in the
// format's exponent range with denormal rounding, and packs it again. The
// MPFR exponent range and flags are restored before every operation returns,
// so no global state is left behind.
//
// The type has its own name so that one program can hold it next to the
// hardware type (the differential test does); extended_soft.h makes it the
// calculator's Extended where the software path is selected.
#pragma once

#include <cstdint>

#include "errors.h"

namespace quovara {

class SoftExtended {
public:
    constexpr SoftExtended() = default;

    // Exact: every signed 64-bit integer fits the 64-bit significand.
    static SoftExtended fromInt64(int64_t v);
    // significand * 2^exp2, rounded once to nearest (even); a result beyond
    // the largest finite magnitude throws EOverflow.
    static SoftExtended fromParts(uint64_t significand, int exp2);
    // The value with exactly this 80-bit pattern. The pattern must be one the
    // format produces (zero, a denormal with exponent field 0 and leading bit
    // 0, or a normal finite value with the leading bit set).
    static constexpr SoftExtended fromBits(uint16_t signExponent, uint64_t significand) {
        return SoftExtended(signExponent, significand);
    }

    friend SoftExtended operator+(SoftExtended a, SoftExtended b) { return add(a, b); }
    friend SoftExtended operator-(SoftExtended a, SoftExtended b) { return subtract(a, b); }
    friend SoftExtended operator*(SoftExtended a, SoftExtended b) { return multiply(a, b); }
    friend SoftExtended operator/(SoftExtended a, SoftExtended b) { return divide(a, b); }
    constexpr SoftExtended operator-() const {
        return SoftExtended(static_cast<uint16_t>(se_ ^ kSignBit), sig_);
    }
    constexpr SoftExtended abs() const {
        return SoftExtended(static_cast<uint16_t>(se_ & ~kSignBit), sig_);
    }

    // No NaN exists in this type, so the order is total; -0 == +0.
    friend constexpr bool operator==(SoftExtended a, SoftExtended b) { return compare(a, b) == 0; }
    friend constexpr bool operator!=(SoftExtended a, SoftExtended b) { return compare(a, b) != 0; }
    friend constexpr bool operator<(SoftExtended a, SoftExtended b) { return compare(a, b) < 0; }
    friend constexpr bool operator<=(SoftExtended a, SoftExtended b) { return compare(a, b) <= 0; }
    friend constexpr bool operator>(SoftExtended a, SoftExtended b) { return compare(a, b) > 0; }
    friend constexpr bool operator>=(SoftExtended a, SoftExtended b) { return compare(a, b) >= 0; }

    constexpr bool isNegative() const { return (se_ & kSignBit) != 0; }
    constexpr bool isZero() const { return biasedExponent() == 0 && sig_ == 0; }
    constexpr bool isBelowNormal() const { return biasedExponent() == 0; }
    // e with 2^e <= |x| < 2^(e+1), for a normal x (the exponent field less
    // the bias, as on the hardware path).
    constexpr int exponent2() const { return biasedExponent() - 16383; }

    // Nearest integer, ties to even / toward minus infinity; EInvalidOp when
    // the integer lies outside the signed 64-bit range.
    int64_t roundToInt64() const;
    int64_t floorToInt64() const;

    constexpr uint16_t signExponentBits() const { return se_; }
    constexpr uint64_t significandBits() const { return sig_; }

private:
    static constexpr uint16_t kSignBit = 0x8000;
    static constexpr uint16_t kExponentMask = 0x7FFF;

    constexpr SoftExtended(uint16_t se, uint64_t sig) : sig_(sig), se_(se) {}
    constexpr int biasedExponent() const { return se_ & kExponentMask; }

    static SoftExtended add(SoftExtended a, SoftExtended b);
    static SoftExtended subtract(SoftExtended a, SoftExtended b);
    static SoftExtended multiply(SoftExtended a, SoftExtended b);
    static SoftExtended divide(SoftExtended a, SoftExtended b);
    template <typename MpfrOperation>
    static SoftExtended apply(MpfrOperation operation, SoftExtended a, SoftExtended b);

    // -1, 0 or 1. For canonical patterns the magnitude order is the order of
    // (exponent field, significand), denormals included.
    static constexpr int compare(SoftExtended a, SoftExtended b) {
        if (a.isZero() && b.isZero()) return 0;
        if (a.isNegative() != b.isNegative()) return a.isNegative() ? -1 : 1;
        int magnitude = 0;
        if (a.biasedExponent() != b.biasedExponent()) {
            magnitude = a.biasedExponent() < b.biasedExponent() ? -1 : 1;
        } else if (a.sig_ != b.sig_) {
            magnitude = a.sig_ < b.sig_ ? -1 : 1;
        }
        return a.isNegative() ? -magnitude : magnitude;
    }

    uint64_t sig_ = 0;  // significand, explicit leading bit
    uint16_t se_ = 0;   // sign bit and 15-bit biased exponent
};

}  // namespace quovara
