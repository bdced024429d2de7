// The extended arithmetic: 64-bit precision, ties to even, the three stopping
// conditions with their kinds and messages, and silent underflow.
#include <gtest/gtest.h>

#include <cfenv>
#include <functional>
#include <string>

#include "core_test_support.h"
#include "number_text.h"

namespace quovara::testing {
namespace {

// Default construction gives positive zero; the tests make negative zero by negating it.
const Extended kZero;
const Extended kOne = Extended::fromInt64(1);
const Extended kFive = Extended::fromInt64(5);
// The highest exponent of a finite value with all 64 significand bits set; the next exponent,
// 0x7FFF, is kept for infinities and NaNs.
const Extended kLargest = fromBits({0x7FFE, 0xFFFFFFFFFFFFFFFFULL});
// Exponent field 0 and only the last bit set: 2^-16445, the smallest step there is.
const Extended kSmallestDenormal = fromBits({0x0000, 0x0000000000000001ULL});
// Exponent field 1 with the leading bit set, which this format stores explicitly: 2^-16382.
const Extended kSmallestNormal = fromBits({0x0001, 0x8000000000000000ULL});

TEST(Arithmetic, FullSixtyFourBitPrecision) {
    // 1 + 2^-63 needs the whole 64-bit significand; a 53-bit unit would give 1.
    EXPECT_EQ(bitsOf(kOne + Extended::fromParts(1, -63)), (Bits{0x3FFF, 0x8000000000000001ULL}));
    // The pattern 1010... goes on past the last bit, and the part cut off is more than half a
    // unit, so the last digit goes up from A to B.
    EXPECT_EQ(bitsOf(kOne / Extended::fromInt64(3)), (Bits{0x3FFD, 0xAAAAAAAAAAAAAAABULL}));
    // The output has 15 significant digits, so the final 5 decides the rounding. The nearest
    // double is about 2.00000000000000488, below the half, and would round down to 2.
    EXPECT_EQ(writeNumber(readNumber("2.000000000000005")), "2.00000000000001");
}

// Two ties with opposite outcomes are needed: one going down and one going up rule out both
// "always down" and "always up".
TEST(Arithmetic, TiesGoToEven) {
    // 1 + 2^-64 is halfway between 1 and its successor: stays 1.
    EXPECT_EQ(bitsOf(kOne + Extended::fromParts(1, -64)), (Bits{0x3FFF, 0x8000000000000000ULL}));
    // (1 + 2^-63) + 2^-64 is halfway again: goes up to the even 1 + 2^-62.
    const Extended oddLast = fromBits({0x3FFF, 0x8000000000000001ULL});
    EXPECT_EQ(bitsOf(oddLast + Extended::fromParts(1, -64)), (Bits{0x3FFF, 0x8000000000000002ULL}));
}

// 2^63 - 1 has 63 one bits and is stored shifted left by one place, hence the E at the end.
// INT64_MIN has no positive counterpart in 64 bits, so its sign can't be removed by negating the
// integer. Zero must come out with a plus sign.
TEST(Arithmetic, ExactIntegerConversion) {
    EXPECT_EQ(bitsOf(Extended::fromInt64(INT64_MAX)), (Bits{0x403D, 0xFFFFFFFFFFFFFFFEULL}));
    EXPECT_EQ(bitsOf(Extended::fromInt64(INT64_MIN)), (Bits{0xC03E, 0x8000000000000000ULL}));
    EXPECT_EQ(bitsOf(Extended::fromInt64(-1)), (Bits{0xBFFF, 0x8000000000000000ULL}));
    EXPECT_EQ(bitsOf(Extended::fromInt64(0)), kPlusZero);
}

struct FailureCase {
    const char* name;
    // A callable and not a value, so the failing operation runs inside the test and not while the
    // table is being built.
    std::function<Extended()> operation;
    // A type can't be stored in a row, so this stands for the exception class that the switch
    // below turns into a template argument.
    enum Kind { ZeroDivide, InvalidOp, Overflow } kind;
    friend void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }
};

class ArithmeticFailureTest : public ::testing::TestWithParam<FailureCase> {};

TEST_P(ArithmeticFailureTest, StopsWithKindAndMessage) {
    const FailureCase& c = GetParam();
    switch (c.kind) {
        case FailureCase::ZeroDivide:
            EXPECT_TRUE(ThrowsExactly<EZeroDivide>(c.operation, "Floating point division by zero"));
            break;
        case FailureCase::InvalidOp:
            EXPECT_TRUE(ThrowsExactly<EInvalidOp>(c.operation, "Invalid floating point operation"));
            break;
        case FailureCase::Overflow:
            EXPECT_TRUE(ThrowsExactly<EOverflow>(c.operation, "Floating point overflow"));
            break;
    }
}

// A failure leaves none of the stopping conditions flagged for the next
// command, and the rounding mode as it was.
TEST_P(ArithmeticFailureTest, LeavesNoStoppingFlag) {
    // Clears what earlier computations left behind, so the flags read below belong to this
    // operation alone.
    std::feclearexcept(FE_ALL_EXCEPT);
    try {
        GetParam().operation();
    } catch (const EMathError&) {
    }
    // Asks only for the three stopping conditions; inexact and underflow may well be set by
    // ordinary results.
    const int flags = std::fetestexcept(FE_OVERFLOW | FE_INVALID | FE_DIVBYZERO);
    EXPECT_EQ(flags, 0);
    EXPECT_EQ(std::fegetround(), FE_TONEAREST);
    // Leaves clear flags for the next test.
    std::feclearexcept(FE_ALL_EXCEPT);
}

// After any failure the next operations compute exactly as before.
TEST_P(ArithmeticFailureTest, NextComputationIsUnaffected) {
    try {
        GetParam().operation();
    } catch (const EMathError&) {
    }
    // Repeats results that depend on full precision and on the rounding mode, so a control word
    // left changed by the failure would show here.
    EXPECT_EQ(bitsOf(kOne / Extended::fromInt64(3)), (Bits{0x3FFD, 0xAAAAAAAAAAAAAAABULL}));
    // 5324800 / 5400 = 986.074074..., and less 128 that is 858.074074074074.
    EXPECT_EQ(writeNumber(Extended::fromInt64(5324800) / Extended::fromInt64(5400) -
                          Extended::fromInt64(128)),
              "858.074074074074");
    EXPECT_EQ(bitsOf(kOne + Extended::fromParts(1, -63)), (Bits{0x3FFF, 0x8000000000000001ULL}));
    // Works at the very top of the range without failing, so a leftover overflow would be noticed.
    EXPECT_EQ(bitsOf(kLargest * kOne), bitsOf(kLargest));
}

// A non-zero value over zero is a zero divide, whatever the signs and even for a denormal, while
// zero over zero is an invalid operation. LargestByHalf divides by 0.5 and so doubles the largest
// value. 1E19 is a fine extended value but more than 2^63 - 1, about 9.22E18, so only its
// conversion to an integer fails.
const FailureCase kFailures[] = {
    {"FiveByZero", [] { return kFive / kZero; }, FailureCase::ZeroDivide},
    {"MinusFiveByZero", [] { return -kFive / kZero; }, FailureCase::ZeroDivide},
    {"FiveByNegativeZero", [] { return kFive / -kZero; }, FailureCase::ZeroDivide},
    {"DenormalByZero", [] { return kSmallestDenormal / kZero; }, FailureCase::ZeroDivide},
    {"ZeroByZero", [] { return kZero / kZero; }, FailureCase::InvalidOp},
    {"NegativeZeroByZero", [] { return -kZero / kZero; }, FailureCase::InvalidOp},
    {"ZeroByNegativeZero", [] { return kZero / -kZero; }, FailureCase::InvalidOp},
    {"TenTo4932Times1024", [] { return readNumber("1E4932") * Extended::fromInt64(1024); },
     FailureCase::Overflow},
    {"LargestPlusLargest", [] { return kLargest + kLargest; }, FailureCase::Overflow},
    {"NegativeLargestMinusLargest", [] { return -kLargest - kLargest; }, FailureCase::Overflow},
    {"LargestByHalf",
     [] {
         return kLargest / fromBits({0x3FFE, 0x8000000000000000ULL});
     },
     FailureCase::Overflow},
    // Dividing by a tiny non-zero value is an overflow, not a division by zero.
    {"OneBySmallestDenormal", [] { return kOne / kSmallestDenormal; }, FailureCase::Overflow},
    {"RoundingRuleOutOfRange",
     [] { return Extended::fromInt64(readNumber("1E19").roundToInt64()); }, FailureCase::InvalidOp},
};

INSTANTIATE_TEST_SUITE_P(Arithmetic, ArithmeticFailureTest, ::testing::ValuesIn(kFailures),
                         [](const auto& info) { return std::string(info.param.name); });

// Catches the three failures through three different base classes, so a handler for any of these
// still receives the message of the actual error.
TEST(Arithmetic, FailuresShareTheMathErrorBase) {
    try {
        (void)(kFive / kZero);
        FAIL() << "no error";
    } catch (const EMathError& e) {
        EXPECT_EQ(e.message(), "Floating point division by zero");
    }
    try {
        (void)(kLargest * kLargest);
        FAIL() << "no error";
    } catch (const EExternal& e) {
        EXPECT_EQ(e.message(), "Floating point overflow");
    }
    try {
        (void)(kZero / kZero);
        FAIL() << "no error";
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), "Invalid floating point operation");
    }
}

TEST(Arithmetic, ResultsAtTheTopOfTheRangeDoNotFail) {
    // Neighbouring values up here are 2^16320 apart, so adding 1 changes nothing and must not
    // count as an overflow.
    EXPECT_EQ(bitsOf(kLargest + kOne), bitsOf(kLargest));
    EXPECT_EQ(bitsOf(kLargest * kOne), bitsOf(kLargest));
    // Equal values subtract to plus zero when rounding to nearest.
    EXPECT_EQ(bitsOf(kLargest - kLargest), kPlusZero);
    EXPECT_EQ(bitsOf(kLargest / kLargest), bitsOf(kOne));
}

TEST(Arithmetic, UnderflowIsSilent) {
    // The quotient, 1E-5000, lies far below the smallest denormal of about 3.6E-4951, so it
    // becomes zero without an error; the next line shows that the sign survives.
    EXPECT_EQ(bitsOf(readNumber("1E-4000") / readNumber("1E1000")), kPlusZero);
    EXPECT_EQ(bitsOf(-readNumber("1E-4000") / readNumber("1E1000")), kMinusZero);
    // Into the denormal range exactly, and rounded there with ties to even.
    EXPECT_EQ(bitsOf(kSmallestNormal / Extended::fromInt64(2)),
              (Bits{0x0000, 0x4000000000000000ULL}));
    // Half of the last unit is a tie between 0 and 1 units and goes to the even 0.
    EXPECT_EQ(bitsOf(kSmallestDenormal / Extended::fromInt64(2)), kPlusZero);
    // 1.5 units go up to 2 and, in the next line, 2.5 go down to 2: both ties end at the even
    // neighbour.
    EXPECT_EQ(bitsOf(fromBits({0x0000, 3}) / Extended::fromInt64(2)), (Bits{0x0000, 2}));
    EXPECT_EQ(bitsOf(fromBits({0x0000, 5}) / Extended::fromInt64(2)), (Bits{0x0000, 2}));
    EXPECT_EQ(bitsOf(kSmallestNormal * kSmallestNormal), kPlusZero);
    // The largest denormal is exactly one unit below the smallest normal value, so the difference
    // is that unit and is not flushed to zero.
    EXPECT_EQ(bitsOf(kSmallestNormal - fromBits({0x0000, 0x7FFFFFFFFFFFFFFFULL})),
              (Bits{0x0000, 1}));
    // A denormal operand works like any other value.
    EXPECT_EQ(bitsOf(kSmallestDenormal * Extended::fromParts(1, 63)), bitsOf(kSmallestNormal));
}

TEST(Arithmetic, SignHelpers) {
    // Negative zero keeps its sign although it counts as zero, so a sign test can't be replaced by
    // a comparison with zero.
    EXPECT_TRUE((-kZero).isNegative());
    EXPECT_TRUE((-kZero).isZero());
    EXPECT_FALSE(kZero.isNegative());
    // The two values stand on either side of the boundary at 2^-16382, which itself still counts
    // as normal.
    EXPECT_TRUE(kSmallestDenormal.isBelowNormal());
    EXPECT_FALSE(kSmallestNormal.isBelowNormal());
    // The exponent field less the bias of 16383: 1 - 16383 = -16382 here, and 32766 - 16383 =
    // 16383 for the largest value.
    EXPECT_EQ(kSmallestNormal.exponent2(), -16382);
    EXPECT_EQ(kLargest.exponent2(), 16383);
    EXPECT_EQ(bitsOf((-kFive).abs()), bitsOf(kFive));
}

}  // namespace
}  // namespace quovara::testing
