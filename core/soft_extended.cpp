// Software double-extended arithmetic on GNU MPFR.
//
// MPFR numbers are m * 2^E with 1/2 <= m < 1. In those terms the format is:
//   precision 64 bits;
//   largest finite value (1 - 2^-64) * 2^16384, so emax = 16384;
//   smallest normal 2^-16382 = 1/2 * 2^-16381, so normals have E >= -16381;
//   smallest denormal 2^-16445 = 1/2 * 2^-16444, so emin = -16444.
// With that exponent range, mpfr_subnormalize after each operation rounds a
// result below the normal range to the denormal grid, taking the first
// rounding's direction into account, so a denormal result is rounded once,
// exactly as the x87 unit rounds it with underflow masked.
//
// Operands live in stack limbs through MPFR's custom interface: no heap
// allocation per operation.

#include "soft_extended.h"

#include <bit>
#include <cstdint>

#define MPFR_USE_INTMAX_T 1
#include <gmp.h>
#include <mpfr.h>

namespace quovara {
namespace {

static_assert(GMP_NAIL_BITS == 0, "limbs without nail bits expected");

constexpr mpfr_prec_t kPrecision = 64;
constexpr mpfr_exp_t kEmax = 16384;
constexpr mpfr_exp_t kEminNormal = -16381;
constexpr mpfr_exp_t kEmin = -16444;
// A normal value's biased exponent field is E + kFieldOffset.
constexpr int kFieldOffset = 16382;
constexpr int kLimbCount = (kPrecision + GMP_NUMB_BITS - 1) / GMP_NUMB_BITS;
static_assert(kLimbCount * GMP_NUMB_BITS == kPrecision, "64 bits must fill whole limbs");

// The format's exponent range while one operation runs; the caller's range
// and MPFR's flags come back on every exit, exceptions included.
class FormatRange {
public:
    FormatRange() : emin_(mpfr_get_emin()), emax_(mpfr_get_emax()), flags_(mpfr_flags_save()) {
        mpfr_set_emin(kEmin);
        mpfr_set_emax(kEmax);
    }
    ~FormatRange() {
        mpfr_set_emin(emin_);
        mpfr_set_emax(emax_);
        mpfr_flags_restore(flags_, MPFR_FLAGS_ALL);
    }
    FormatRange(const FormatRange&) = delete;
    FormatRange& operator=(const FormatRange&) = delete;

private:
    mpfr_exp_t emin_;
    mpfr_exp_t emax_;
    mpfr_flags_t flags_;
};

// One MPFR number of 64-bit precision whose significand lives in this object.
// It holds a pointer to its own limbs, so it is neither copied nor moved.
class Number {
public:
    Number() { init(MPFR_ZERO_KIND, 0, 0); }

    // Unpack an 80-bit pattern (exact).
    Number(uint16_t signExponent, uint64_t significand) {
        const bool negative = (signExponent & 0x8000) != 0;
        const int field = signExponent & 0x7FFF;
        if (field == 0 && significand == 0) {
            init(negative ? -MPFR_ZERO_KIND : MPFR_ZERO_KIND, 0, 0);
            return;
        }
        mpfr_exp_t e;
        if (field == 0) {
            // Denormal: significand * 2^-16445, normalised for MPFR.
            const int shift = std::countl_zero(significand);
            significand <<= shift;
            e = kEminNormal - shift;
        } else {
            e = field - kFieldOffset;
        }
        init(negative ? -MPFR_REGULAR_KIND : MPFR_REGULAR_KIND, e, significand);
    }

    Number(const Number&) = delete;
    Number& operator=(const Number&) = delete;

    mpfr_ptr get() { return value_; }
    mpfr_srcptr get() const { return value_; }

    // Pack a finite value of the format's range and grid (after
    // mpfr_subnormalize) into its 80-bit pattern (exact).
    SoftExtended pack() const {
        const uint16_t sign = mpfr_signbit(value_) ? 0x8000 : 0;
        if (mpfr_zero_p(value_)) return SoftExtended::fromBits(sign, 0);
        const mpfr_exp_t e = mpfr_get_exp(value_);
        const uint64_t significand = readLimbs();
        if (e >= kEminNormal) {
            return SoftExtended::fromBits(static_cast<uint16_t>(sign | (e + kFieldOffset)),
                                          significand);
        }
        // Denormal: the bits shifted out are zero after subnormalisation.
        return SoftExtended::fromBits(sign, significand >> (kEminNormal - e));
    }

private:
    void init(int kind, mpfr_exp_t e, uint64_t significand) {
        for (int i = 0; i < kLimbCount; ++i) {
            limbs_[i] = static_cast<mp_limb_t>(significand >> (i * GMP_NUMB_BITS));
        }
        mpfr_custom_init(limbs_, kPrecision);
        mpfr_custom_init_set(value_, kind, e, kPrecision, limbs_);
    }

    uint64_t readLimbs() const {
        const auto* limbs = static_cast<const mp_limb_t*>(mpfr_custom_get_significand(value_));
        uint64_t significand = 0;
        for (int i = 0; i < kLimbCount; ++i) {
            significand |= static_cast<uint64_t>(limbs[i]) << (i * GMP_NUMB_BITS);
        }
        return significand;
    }

    mp_limb_t limbs_[kLimbCount];
    mpfr_t value_;
};

// The one rounding exit of every operation: denormal rounding of MPFR's
// result (ternary value t), then the overflow stop or the packed result.
SoftExtended finish(Number& result, int t) {
    mpfr_subnormalize(result.get(), t, MPFR_RNDN);
    if (mpfr_inf_p(result.get())) throw EOverflow();
    return result.pack();
}

// Integer conversion: x rounded to an integer in direction rnd, then checked
// against -2^63 <= r < 2^63. The rounded integer has at most 64 significant
// bits, so it is exact in 64-bit precision.
int64_t toInt64(SoftExtended x, mpfr_rnd_t rnd) {
    FormatRange range;
    const Number a(x.signExponentBits(), x.significandBits());
    Number r;
    mpfr_rint(r.get(), a.get(), rnd);
    if (mpfr_cmp_si_2exp(r.get(), 1, 63) >= 0 || mpfr_cmp_si_2exp(r.get(), -1, 63) < 0) {
        throw EInvalidOp();
    }
    return static_cast<int64_t>(mpfr_get_sj(r.get(), MPFR_RNDN));
}

}  // namespace

SoftExtended SoftExtended::fromInt64(int64_t v) {
    if (v == 0) return SoftExtended();
    const uint16_t sign = v < 0 ? kSignBit : 0;
    // The magnitude of INT64_MIN is 2^63, which uint64_t holds.
    uint64_t magnitude = v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
    const int shift = std::countl_zero(magnitude);
    magnitude <<= shift;
    return SoftExtended(static_cast<uint16_t>(sign | (16383 + 63 - shift)), magnitude);
}

SoftExtended SoftExtended::fromParts(uint64_t significand, int exp2) {
    FormatRange range;
    Number r;
    const int t = mpfr_set_uj_2exp(r.get(), significand, exp2, MPFR_RNDN);
    return finish(r, t);
}

// One operation of MPFR on the two operands, rounded once into the format.
template <typename MpfrOperation>
SoftExtended SoftExtended::apply(MpfrOperation operation, SoftExtended a, SoftExtended b) {
    FormatRange range;
    const Number x(a.se_, a.sig_);
    const Number y(b.se_, b.sig_);
    Number r;
    const int t = operation(r.get(), x.get(), y.get(), MPFR_RNDN);
    return finish(r, t);
}

SoftExtended SoftExtended::add(SoftExtended a, SoftExtended b) { return apply(mpfr_add, a, b); }

SoftExtended SoftExtended::subtract(SoftExtended a, SoftExtended b) {
    return apply(mpfr_sub, a, b);
}

SoftExtended SoftExtended::multiply(SoftExtended a, SoftExtended b) {
    return apply(mpfr_mul, a, b);
}

SoftExtended SoftExtended::divide(SoftExtended a, SoftExtended b) {
    // The two division stops are decided on the operands, before any
    // arithmetic: 0/0 is an invalid operation, x/0 a division by zero.
    if (b.isZero()) {
        if (a.isZero()) throw EInvalidOp();
        throw EZeroDivide();
    }
    return apply(mpfr_div, a, b);
}

int64_t SoftExtended::roundToInt64() const { return toInt64(*this, MPFR_RNDN); }

int64_t SoftExtended::floorToInt64() const { return toInt64(*this, MPFR_RNDD); }

}  // namespace quovara
