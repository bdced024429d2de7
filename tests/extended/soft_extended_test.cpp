// Edge cases of the software double-extended type, checked on exact 80-bit
// patterns so that they hold on every processor.
#include "soft_extended.h"

#include <gtest/gtest.h>
#include <mpfr.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <string>

namespace {

using quovara::EInvalidOp;
using quovara::EMathError;
using quovara::EOverflow;
using quovara::EZeroDivide;
using X = quovara::SoftExtended;

constexpr uint64_t kTop = 0x8000000000000000ULL;
constexpr uint64_t kOnes = ~0ULL;

X bits(uint16_t se, uint64_t sig) { return X::fromBits(se, sig); }
// 2^e for any e of the format, denormal or normal.
X pow2(int e) { return X::fromParts(1, e); }
X num(int64_t v) { return X::fromInt64(v); }

const X kMax = bits(0x7FFE, kOnes);             // (2^64 - 1) * 2^16320
const X kMinNormal = bits(0x0001, kTop);        // 2^-16382
const X kMaxDenormal = bits(0x0000, kTop - 1);  // 2^-16382 - 2^-16445
const X kMinDenormal = bits(0x0000, 1);         // 2^-16445
const X kOne = bits(0x3FFF, kTop);

struct Pattern {
    uint16_t se;
    uint64_t sig;
};

void expectBits(X x, Pattern want) {
    EXPECT_EQ(x.signExponentBits(), want.se) << std::hex << "significand " << x.significandBits();
    EXPECT_EQ(x.significandBits(), want.sig)
        << std::hex << "sign/exponent " << x.signExponentBits();
}

enum class Op { Add, Sub, Mul, Div };

X apply(Op op, X a, X b) {
    switch (op) {
        case Op::Add:
            return a + b;
        case Op::Sub:
            return a - b;
        case Op::Mul:
            return a * b;
        case Op::Div:
            return a / b;
    }
    return X();
}

struct ArithCase {
    const char* name;
    Op op;
    X a;
    X b;
    Pattern want;
};

std::ostream& operator<<(std::ostream& os, const ArithCase& c) { return os << c.name; }

class Arithmetic : public ::testing::TestWithParam<ArithCase> {};

TEST_P(Arithmetic, GivesTheExactPattern) {
    const ArithCase& c = GetParam();
    expectBits(apply(c.op, c.a, c.b), c.want);
}

INSTANTIATE_TEST_SUITE_P(
    SoftExtended, Arithmetic,
    ::testing::Values(
        // Ties: the exact result lies halfway between two neighbours.
        // 1 + 2^-64 is halfway between 1 and 1 + 2^-63: the even one is 1.
        ArithCase{"tie_down_to_even", Op::Add, kOne, pow2(-64), {0x3FFF, kTop}},
        // (1 + 2^-63) + 2^-64: the lower neighbour is odd, so it goes up.
        ArithCase{"tie_up_to_even", Op::Add, bits(0x3FFF, kTop | 1), pow2(-64), {0x3FFF, kTop | 2}},
        // A tie in subtraction: 1 - 2^-65 lies halfway in the binade below 1.
        ArithCase{"tie_in_lower_binade", Op::Sub, kOne, pow2(-65), {0x3FFF, kTop}},
        // An odd product of 65 bits is a tie: 3 * (2^63 + 1) = 2^64 + 2^63 + 3
        // lies halfway between 2^64 + 2^63 + 2 and the even 2^64 + 2^63 + 4.
        ArithCase{"tie_in_product",
                  Op::Mul,
                  num(3),
                  bits(0x403E, kTop | 1),
                  {0x403F, 0xC000000000000002ULL}},
        // Just above a tie rounds up, just below rounds down.
        ArithCase{"above_tie_rounds_up", Op::Add, kOne, pow2(-64) + pow2(-100), {0x3FFF, kTop | 1}},
        ArithCase{"below_tie_rounds_down", Op::Add, kOne, pow2(-64) - pow2(-100), {0x3FFF, kTop}},
        // Carries: rounding up an all-ones significand moves to the next binade.
        ArithCase{"carry_into_exponent",
                  Op::Add,
                  bits(0x403E, kOnes),
                  X::fromParts(1, -1),
                  {0x403F, kTop}},
        ArithCase{"carry_from_sum", Op::Add, bits(0x403E, kOnes), num(1), {0x403F, kTop}},
        // Cancellation: the result needs a long normalisation shift.
        ArithCase{"cancellation", Op::Sub, bits(0x3FFF, kTop | 1), kOne, {0x3FFF - 63, kTop}},
        ArithCase{
            "division_rounds_to_nearest", Op::Div, num(1), num(3), {0x3FFD, 0xAAAAAAAAAAAAAAABULL}},
        ArithCase{"division_two_thirds", Op::Div, num(2), num(3), {0x3FFE, 0xAAAAAAAAAAAAAAABULL}},
        // The largest finite value: reached without overflow.
        ArithCase{"max_times_one", Op::Mul, kMax, kOne, {0x7FFE, kOnes}},
        // Less than half an ulp above the largest value rounds back to it.
        ArithCase{"max_plus_quarter_ulp", Op::Add, kMax, pow2(16318), {0x7FFE, kOnes}},
        ArithCase{"max_minus_ulp", Op::Sub, kMax, pow2(16320), {0x7FFE, kOnes - 1}},
        ArithCase{"half_max_doubled", Op::Mul, bits(0x7FFD, kOnes), num(2), {0x7FFE, kOnes}},
        // Denormals: results below 2^-16382 are rounded on the denormal grid.
        ArithCase{"min_normal_halved", Op::Div, kMinNormal, num(2), {0x0000, kTop >> 1}},
        ArithCase{
            "min_normal_minus_min_denormal", Op::Sub, kMinNormal, kMinDenormal, {0x0000, kTop - 1}},
        ArithCase{
            "max_denormal_plus_min_denormal", Op::Add, kMaxDenormal, kMinDenormal, {0x0001, kTop}},
        ArithCase{"denormal_sum_exact", Op::Add, bits(0x0000, 5), bits(0x0000, 7), {0x0000, 12}},
        // Half the smallest denormal is a tie between 0 and it: 0 is even.
        ArithCase{"min_denormal_halved_is_zero", Op::Div, kMinDenormal, num(2), {0x0000, 0}},
        ArithCase{"negative_min_denormal_halved",
                  Op::Mul,
                  -kMinDenormal,
                  X::fromParts(1, -1),
                  {0x8000, 0}},
        // Three quarters of it is nearer to it than to zero.
        ArithCase{
            "min_denormal_three_quarters", Op::Mul, kMinDenormal, X::fromParts(3, -2), {0x0000, 1}},
        // 1.5 and 2.5 smallest denormals: ties to 2 in both cases.
        ArithCase{"denormal_tie_up", Op::Mul, kMinDenormal, X::fromParts(3, -1), {0x0000, 2}},
        ArithCase{"denormal_tie_down", Op::Div, bits(0x0000, 5), num(2), {0x0000, 2}},
        // A normal product rounded once onto the denormal grid: (1 + 2^-63)
        // * 2^-16383 is 2^-16383 + half a denormal step, a tie to the even 2^62.
        ArithCase{"product_rounded_once_to_denormal",
                  Op::Mul,
                  bits(0x3FFF, kTop | 1),
                  pow2(-16383),
                  {0x0000, kTop >> 1}},
        // (1 + 3 * 2^-63) * 2^-16383 is 1.5 steps above 2^-16383: up to the even step.
        ArithCase{"product_tie_up_on_denormal_grid",
                  Op::Mul,
                  bits(0x3FFF, kTop | 3),
                  pow2(-16383),
                  {0x0000, (kTop >> 1) + 2}},
        // (1 + 2^-62) * 2^-16383 is exactly one step above: no rounding.
        ArithCase{"product_exact_on_denormal_grid",
                  Op::Mul,
                  bits(0x3FFF, kTop | 2),
                  pow2(-16383),
                  {0x0000, (kTop >> 1) + 1}},
        // The largest denormal times (1 + 2^-63) rounds up to the smallest normal.
        ArithCase{"denormal_rounds_up_to_normal",
                  Op::Mul,
                  kMaxDenormal,
                  bits(0x3FFF, kTop | 1),
                  {0x0001, kTop}},
        ArithCase{"deep_underflow_to_zero", Op::Mul, kMinDenormal, kMinDenormal, {0x0000, 0}},
        ArithCase{"deep_underflow_keeps_sign", Op::Mul, -kMinDenormal, kMinDenormal, {0x8000, 0}},
        ArithCase{
            "denormal_back_to_normal", Op::Mul, kMinDenormal, pow2(16000), {0x3FFF - 445, kTop}},
        // Zeros of both signs follow the IEEE rules in round to nearest.
        ArithCase{"zero_plus_negative_zero", Op::Add, X(), -X(), {0x0000, 0}},
        ArithCase{"negative_zeros_sum", Op::Add, -X(), -X(), {0x8000, 0}},
        ArithCase{"x_minus_x_is_positive_zero", Op::Sub, num(-7), num(-7), {0x0000, 0}},
        ArithCase{"negative_zero_minus_zero", Op::Sub, -X(), X(), {0x8000, 0}},
        ArithCase{"negative_zero_times_positive", Op::Mul, -X(), num(5), {0x8000, 0}},
        ArithCase{"zero_times_negative", Op::Mul, X(), num(-5), {0x8000, 0}},
        ArithCase{"negative_zero_over_negative", Op::Div, -X(), num(-5), {0x0000, 0}},
        ArithCase{"zero_over_denormal", Op::Div, X(), -kMinDenormal, {0x8000, 0}}),
    [](const ::testing::TestParamInfo<ArithCase>& info) { return std::string(info.param.name); });

struct FailureCase {
    const char* name;
    std::function<X()> run;
    enum Kind { ZeroDivide, InvalidOp, Overflow } kind;
};

std::ostream& operator<<(std::ostream& os, const FailureCase& c) { return os << c.name; }

class Failures : public ::testing::TestWithParam<FailureCase> {};

TEST_P(Failures, StopWithTheirKindAndMessage) {
    const FailureCase& c = GetParam();
    try {
        const X r = c.run();
        FAIL() << "no failure, result " << std::hex << r.signExponentBits() << ":"
               << r.significandBits();
    } catch (const EZeroDivide& e) {
        EXPECT_EQ(c.kind, FailureCase::ZeroDivide);
        EXPECT_EQ(e.message(), "Floating point division by zero");
    } catch (const EInvalidOp& e) {
        EXPECT_EQ(c.kind, FailureCase::InvalidOp);
        EXPECT_EQ(e.message(), "Invalid floating point operation");
    } catch (const EOverflow& e) {
        EXPECT_EQ(c.kind, FailureCase::Overflow);
        EXPECT_EQ(e.message(), "Floating point overflow");
    }
}

INSTANTIATE_TEST_SUITE_P(
    SoftExtended, Failures,
    ::testing::Values(
        FailureCase{"five_over_zero", [] { return num(5) / X(); }, FailureCase::ZeroDivide},
        FailureCase{"negative_over_negative_zero", [] { return num(-5) / -X(); },
                    FailureCase::ZeroDivide},
        // The operand decides, not the size: a denormal over zero is a division by zero.
        FailureCase{"denormal_over_zero", [] { return kMinDenormal / X(); },
                    FailureCase::ZeroDivide},
        FailureCase{"zero_over_zero", [] { return X() / X(); }, FailureCase::InvalidOp},
        FailureCase{"negative_zero_over_zero", [] { return -X() / X(); }, FailureCase::InvalidOp},
        FailureCase{"max_plus_max", [] { return kMax + kMax; }, FailureCase::Overflow},
        FailureCase{"negative_overflow", [] { return -kMax - kMax; }, FailureCase::Overflow},
        // Exactly half an ulp above the largest value: the tie goes to the
        // even neighbour, which is 2^16384, beyond the format.
        FailureCase{"max_plus_half_ulp", [] { return kMax + pow2(16319); }, FailureCase::Overflow},
        FailureCase{"max_times_one_plus_ulp", [] { return kMax * bits(0x3FFF, kTop | 1); },
                    FailureCase::Overflow},
        FailureCase{"max_over_half", [] { return kMax / X::fromParts(1, -1); },
                    FailureCase::Overflow},
        FailureCase{"max_over_min_denormal", [] { return kMax / kMinDenormal; },
                    FailureCase::Overflow},
        FailureCase{"from_parts_beyond_max", [] { return X::fromParts(1, 16384); },
                    FailureCase::Overflow}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

TEST(SoftExtendedFailures, AreMathErrors) {
    EXPECT_THROW(num(1) / X(), EMathError);
    EXPECT_THROW(kMax * num(2), EMathError);
}

struct ToIntCase {
    const char* name;
    X value;
    int64_t nearest;  // roundToInt64
    int64_t floor;    // floorToInt64
};

std::ostream& operator<<(std::ostream& os, const ToIntCase& c) { return os << c.name; }

class ToInt : public ::testing::TestWithParam<ToIntCase> {};

TEST_P(ToInt, RoundsToNearestEvenAndDown) {
    const ToIntCase& c = GetParam();
    EXPECT_EQ(c.value.roundToInt64(), c.nearest);
    EXPECT_EQ(c.value.floorToInt64(), c.floor);
}

const X kHalf = X::fromParts(1, -1);

INSTANTIATE_TEST_SUITE_P(
    SoftExtended, ToInt,
    ::testing::Values(ToIntCase{"half", kHalf, 0, 0},
                      ToIntCase{"one_and_half", X::fromParts(3, -1), 2, 1},
                      ToIntCase{"two_and_half", X::fromParts(5, -1), 2, 2},
                      ToIntCase{"three_and_half", X::fromParts(7, -1), 4, 3},
                      ToIntCase{"minus_two_and_half", -X::fromParts(5, -1), -2, -3},
                      ToIntCase{"minus_point_four", -(num(2) / num(5)), 0, -1},
                      ToIntCase{"negative_zero", -X(), 0, 0},
                      ToIntCase{"min_denormal", kMinDenormal, 0, 0},
                      ToIntCase{"negative_min_denormal", -kMinDenormal, 0, -1},
                      ToIntCase{"int64_max", num(INT64_MAX), INT64_MAX, INT64_MAX},
                      ToIntCase{"int64_min", num(INT64_MIN), INT64_MIN, INT64_MIN},
                      ToIntCase{"large_fraction", X::fromParts(kOnes, -2), 4611686018427387904,
                                4611686018427387903}),
    [](const ::testing::TestParamInfo<ToIntCase>& info) { return std::string(info.param.name); });

TEST(SoftExtendedToInt, OutsideTheInt64RangeIsInvalid) {
    // 2^63 - 1/2 is a tie whose even neighbour 2^63 is out of range, while
    // its floor is the largest int64.
    const X belowTwo63 = X::fromParts(kOnes, -1);
    EXPECT_THROW(belowTwo63.roundToInt64(), EInvalidOp);
    EXPECT_EQ(belowTwo63.floorToInt64(), INT64_MAX);
    EXPECT_THROW(pow2(63).roundToInt64(), EInvalidOp);
    EXPECT_THROW(pow2(63).floorToInt64(), EInvalidOp);
    // -2^63 - 1 is held exactly (64 significant bits) and is one below the range.
    const X belowMin = -(pow2(63) + num(1));
    EXPECT_THROW(belowMin.roundToInt64(), EInvalidOp);
    EXPECT_THROW(belowMin.floorToInt64(), EInvalidOp);
    EXPECT_THROW(kMax.roundToInt64(), EInvalidOp);
    EXPECT_THROW((-kMax).floorToInt64(), EInvalidOp);
}

TEST(SoftExtendedConversions, Int64IsExact) {
    expectBits(num(0), {0x0000, 0});
    expectBits(num(1), {0x3FFF, kTop});
    expectBits(num(-2), {0xC000, kTop});
    expectBits(num(3), {0x4000, 0xC000000000000000ULL});
    expectBits(num(INT64_MAX), {0x403D, kOnes - 1});
    expectBits(num(INT64_MIN), {0xC03E, kTop});
}

TEST(SoftExtendedConversions, FromPartsRoundsOnce) {
    expectBits(X::fromParts(kOnes, 0), {0x403E, kOnes});
    expectBits(X::fromParts(1, -16445), {0x0000, 1});
    expectBits(X::fromParts(1, -16382), {0x0001, kTop});
    expectBits(X::fromParts(0, 100), {0x0000, 0});
    // 3 * 2^-16447 is 0.75 of the smallest denormal: one rounding gives it.
    expectBits(X::fromParts(3, -16447), {0x0000, 1});
    // 2^-16446 is half of it: the tie goes to zero.
    expectBits(X::fromParts(1, -16446), {0x0000, 0});
    // An all-ones significand rounded onto the denormal grid carries.
    expectBits(X::fromParts(kOnes, -16445 - 64), {0x0000, 1});
    expectBits(X::fromParts(kOnes, 16320), {0x7FFE, kOnes});
}

TEST(SoftExtendedAccessors, SignZeroAndExponent) {
    EXPECT_TRUE((-X()).isNegative());
    EXPECT_TRUE((-X()).isZero());
    EXPECT_TRUE((-X()).isBelowNormal());
    EXPECT_TRUE(kMaxDenormal.isBelowNormal());
    EXPECT_FALSE(kMaxDenormal.isZero());
    EXPECT_FALSE(kMinNormal.isBelowNormal());
    EXPECT_EQ(kOne.exponent2(), 0);
    EXPECT_EQ(num(-1024).exponent2(), 10);
    EXPECT_EQ(kMax.exponent2(), 16383);
    EXPECT_EQ(kMinNormal.exponent2(), -16382);
    expectBits(-num(3), {0xC000, 0xC000000000000000ULL});
    expectBits((-num(3)).abs(), {0x4000, 0xC000000000000000ULL});
    expectBits((-X()).abs(), {0x0000, 0});
}

TEST(SoftExtendedComparisons, FollowTheNumberLine) {
    EXPECT_TRUE(X() == -X());
    EXPECT_FALSE(X() < -X());
    EXPECT_TRUE(-kMinDenormal < -X());
    EXPECT_TRUE(X() < kMinDenormal);
    EXPECT_TRUE(kMaxDenormal < kMinNormal);
    EXPECT_TRUE(-kMinNormal < -kMaxDenormal);
    EXPECT_TRUE(num(-3) < num(-2));
    EXPECT_TRUE(num(-2) <= num(-2));
    EXPECT_TRUE(num(2) > num(-3));
    EXPECT_TRUE(kMax >= num(INT64_MAX));
    EXPECT_TRUE(num(1) != num(2));
    EXPECT_TRUE(-kMax < kMax);
}

TEST(SoftExtendedState, LeavesMpfrRangeAndFlagsAsTheyWere) {
    const mpfr_exp_t emin = mpfr_get_emin();
    const mpfr_exp_t emax = mpfr_get_emax();
    mpfr_clear_flags();
    (void)(num(1) / num(3));
    (void)(kMinDenormal / num(3));
    EXPECT_THROW(kMax * kMax, EOverflow);
    EXPECT_EQ(mpfr_get_emin(), emin);
    EXPECT_EQ(mpfr_get_emax(), emax);
    EXPECT_EQ(mpfr_flags_save(), 0u);
}

}  // namespace
