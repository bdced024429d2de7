// The software extended type against the processor's x87 format: random
// operations must give bit-identical results and the same failures on both.
//
// Operands are drawn from scenarios that aim at the places where an
// implementation of the format goes wrong: the whole exponent range,
// denormals, results next to the largest finite value and next to the
// denormal boundary, exact ties, cancellation and zeros of both signs.
//
// The number of operations is QUOVARA_DIFF_OPS (default 200000), the random
// seed QUOVARA_DIFF_SEED (default fixed, so that a failure repeats).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "extended_x87.h"
#include "soft_extended.h"

namespace {

using Hard = quovara::Extended;
using Soft = quovara::SoftExtended;

constexpr uint64_t kTop = 0x8000000000000000ULL;
constexpr uint64_t kOnes = ~0ULL;
constexpr int kMaxField = 0x7FFE;

struct Bits {
    uint16_t se = 0;
    uint64_t sig = 0;
    bool operator==(const Bits&) const = default;
};

Soft toSoft(Bits b) { return Soft::fromBits(b.se, b.sig); }

// Exact on the hardware path: ldexp of a 64-bit integer that lands on the grid.
Hard toHard(Bits b) {
    const int field = b.se & 0x7FFF;
    Hard h =
        field == 0 ? Hard::fromParts(b.sig, -16445) : Hard::fromParts(b.sig, field - 16383 - 63);
    return (b.se & 0x8000) ? -h : h;
}

template <class T>
Bits bitsOf(T x) {
    return {x.signExponentBits(), x.significandBits()};
}

enum class Op { Add, Sub, Mul, Div, Round, Floor };
constexpr std::array kOpNames = {"add", "sub", "mul", "div", "round", "floor"};
enum Outcome { Value, ZeroDivide, InvalidOp, Overflow, OutcomeCount };
constexpr std::array kOutcomeNames = {"value", "zero-divide", "invalid", "overflow"};

struct Result {
    Outcome outcome = Value;
    Bits bits;            // for arithmetic
    int64_t integer = 0;  // for Round / Floor
    bool operator==(const Result&) const = default;
};

template <class T>
Result run(Op op, T a, T b) {
    Result r;
    try {
        switch (op) {
            case Op::Add:
                r.bits = bitsOf(a + b);
                break;
            case Op::Sub:
                r.bits = bitsOf(a - b);
                break;
            case Op::Mul:
                r.bits = bitsOf(a * b);
                break;
            case Op::Div:
                r.bits = bitsOf(a / b);
                break;
            case Op::Round:
                r.integer = a.roundToInt64();
                break;
            case Op::Floor:
                r.integer = a.floorToInt64();
                break;
        }
    } catch (const quovara::EZeroDivide&) {
        r.outcome = ZeroDivide;
    } catch (const quovara::EInvalidOp&) {
        r.outcome = InvalidOp;
    } catch (const quovara::EOverflow&) {
        r.outcome = Overflow;
    }
    return r;
}

class Generator {
public:
    explicit Generator(uint64_t seed) : rng_(seed) {}

    uint64_t bits64() { return rng_(); }
    int uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    bool coin() { return (rng_() & 1) != 0; }

    // A normal significand of one of the shapes that stress rounding.
    uint64_t significand() {
        switch (uniform(0, 5)) {
            case 0:
                return kOnes;  // carries
            case 1:
                return kTop;  // powers of two
            case 2:
                return kTop | (bits64() >> uniform(40, 63));  // few low bits
            case 3:
                return (kTop | bits64()) & (kOnes << uniform(0, 63));  // short
            case 4:
                return kOnes - (bits64() >> uniform(40, 63));  // near all ones
            default:
                return kTop | bits64();  // anything
        }
    }
    uint16_t sign() { return coin() ? 0x8000 : 0; }

    Bits normal(int field) { return {static_cast<uint16_t>(sign() | field), significand()}; }
    Bits denormal() {
        const uint64_t sig = (bits64() >> 1) >> uniform(0, 62);
        return {sign(), sig == 0 ? 1 : sig};
    }
    Bits zero() { return {sign(), 0}; }
    Bits anywhere() {
        const int pick = uniform(0, 99);
        if (pick < 4) return zero();
        if (pick < 14) return denormal();
        return normal(uniform(1, kMaxField));
    }
    Bits near(int field) { return normal(std::clamp(field, 1, kMaxField)); }

    // Operand pairs, by scenario; Round and Floor use the first only.
    std::pair<Bits, Bits> operands(Op op) {
        switch (uniform(0, 9)) {
            case 0:
                return {anywhere(), anywhere()};
            case 1:
                return nearOverflow(op);
            case 2:
                return nearUnderflow(op);
            case 3:
                return tie(op);
            case 4:
                return close();
            case 5:
                return {anywhere(), zero()};
            case 6:
                return {zero(), anywhere()};
            case 7:
                return {denormal(), denormal()};
            case 8:
                return {small(), small()};
            default: {
                // Magnitudes of the same order: results stay mid-range.
                const int f = uniform(1, kMaxField);
                return {near(f), near(f + uniform(-70, 70))};
            }
        }
    }

private:
    // Results next to the largest finite magnitude.
    std::pair<Bits, Bits> nearOverflow(Op op) {
        switch (op) {
            case Op::Mul: {
                const int fa = uniform(16383, kMaxField);
                return {near(fa), near(kMaxField + 16383 - fa + uniform(-1, 1))};
            }
            case Op::Div: {
                const int fa = uniform(16383, kMaxField);
                return {near(fa), near(fa - kMaxField + 16383 + uniform(-1, 1))};
            }
            default:
                return {near(kMaxField - uniform(0, 1)), near(kMaxField - uniform(0, 66))};
        }
    }

    // Results at and below the smallest normal magnitude.
    std::pair<Bits, Bits> nearUnderflow(Op op) {
        const int target = 1 - uniform(-2, 70);  // field the result would have
        switch (op) {
            case Op::Mul: {
                const int fa = uniform(1, 16383);
                return {near(fa), near(target - fa + 16383)};
            }
            case Op::Div: {
                const int fa = uniform(1, 16383);
                return {near(fa), near(fa - target + 16383)};
            }
            default: {
                Bits a = coin() ? denormal() : near(uniform(1, 3));
                Bits b = coin() ? denormal() : near(uniform(1, 3));
                return {a, b};
            }
        }
    }

    // Exact halfway cases.
    std::pair<Bits, Bits> tie(Op op) {
        if (op == Op::Mul) {
            // An odd product of exactly 65 bits lies halfway between two
            // neighbours: p (32 bits) times q (33 bits), both odd.
            const uint64_t p = (uint64_t{1} << 31) | bits64() >> 33 | 1;
            const uint64_t qlo = ((uint64_t{1} << 63) / p + 1) * 2;  // >= 2^64 / p
            const uint64_t qhi = ((uint64_t{1} << 63) / p) * 4;      // ~2^65 / p
            uint64_t q = qlo + bits64() % (qhi - qlo);
            q |= 1;
            const int fa = uniform(1, kMaxField);
            const int fb = std::clamp(2 * 16383 - fa + uniform(-300, 300), 1, kMaxField);
            // p and q as normal significands: shifted up to the leading bit.
            return {{static_cast<uint16_t>(sign() | fa), p << 32},
                    {static_cast<uint16_t>(sign() | fb), q << std::countl_zero(q)}};
        }
        if (op == Op::Div) {
            // Quotients cannot be exact ties in the normal range; on the
            // denormal grid they can: an odd count of half steps.
            // A denormal over 2, 4 or 8.
            const uint64_t steps = (bits64() >> uniform(1, 63)) | 1;
            const int divisorField = 16383 + uniform(1, 3);
            return {{sign(), steps}, {static_cast<uint16_t>(sign() | divisorField), kTop}};
        }
        // Add half an ulp of a (or a quarter, three quarters), possibly
        // with a sign that turns it into a subtraction.
        const int fa = uniform(2, kMaxField);
        const Bits a = normal(fa);
        const int fb = fa - 64 - uniform(-1, 1);
        if (fb < 1) return {a, denormal()};
        const uint64_t sig = coin() ? kTop : significand();
        return {a, {static_cast<uint16_t>(sign() | fb), sig}};
    }

    // Cancellation: b equals a up to its last bits, or is -a.
    std::pair<Bits, Bits> close() {
        const Bits a = anywhere();
        Bits b = a;
        if (coin()) {
            b.sig ^= bits64() >> uniform(40, 63);
            if ((a.se & 0x7FFF) != 0)
                b.sig |= kTop;
            else
                b.sig &= ~kTop;
        }
        if (coin()) b.se ^= 0x8000;
        return {a, b};
    }

    // Small integers and simple fractions, as the calculator uses them.
    Bits small() {
        const uint64_t v = bits64() % 100000;
        if (v == 0) return zero();
        const int shift = std::countl_zero(v);
        return {static_cast<uint16_t>(sign() | (16383 + 63 - shift - uniform(0, 20))), v << shift};
    }

    std::mt19937_64 rng_;
};

std::string describe(Bits b) {
    char text[40];
    std::snprintf(text, sizeof text, "%04x:%016llx", b.se, static_cast<unsigned long long>(b.sig));
    return text;
}

std::string describe(const Result& r, Op op) {
    if (r.outcome != Value) return kOutcomeNames[r.outcome];
    if (op == Op::Round || op == Op::Floor) return std::to_string(r.integer);
    return describe(r.bits);
}

uint64_t fromEnvironment(const char* name, uint64_t otherwise) {
    const char* text = std::getenv(name);
    if (text == nullptr || *text == '\0') return otherwise;
    return std::strtoull(text, nullptr, 10);
}

TEST(ExtendedDifferential, SoftwareMatchesHardwareBitForBit) {
    const uint64_t total = fromEnvironment("QUOVARA_DIFF_OPS", 200000);
    const uint64_t seed = fromEnvironment("QUOVARA_DIFF_SEED", 0x51A7E5EEDULL);
    Generator gen(seed);
    std::array<std::array<uint64_t, OutcomeCount>, kOpNames.size()> counts{};
    uint64_t denormalResults = 0;
    uint64_t zeroResults = 0;
    uint64_t mismatches = 0;

    for (uint64_t i = 0; i < total; ++i) {
        // One in ten operations converts to an integer; the rest are the
        // four arithmetic operations in equal shares.
        const auto op = static_cast<Op>(i % 10 == 9 ? 4 + gen.uniform(0, 1) : gen.uniform(0, 3));
        auto [a, b] = gen.operands(op);
        if (op == Op::Round || op == Op::Floor) {
            // Values around the int64 range and around small ties matter most.
            if (gen.coin()) a = gen.near(16383 + gen.uniform(-2, 64));
        }
        const Result hard = run(op, toHard(a), toHard(b));
        const Result soft = run(op, toSoft(a), toSoft(b));
        ++counts[static_cast<int>(op)][hard.outcome];
        if (hard.outcome == Value && op <= Op::Div) {
            if (hard.bits.sig == 0)
                ++zeroResults;
            else if ((hard.bits.se & 0x7FFF) == 0)
                ++denormalResults;
        }
        if (!(hard == soft)) {
            if (++mismatches <= 20) {
                ADD_FAILURE() << kOpNames[static_cast<int>(op)] << " " << describe(a) << " "
                              << describe(b) << ": hardware " << describe(hard, op) << ", software "
                              << describe(soft, op);
            }
        }
    }

    std::printf("%llu operations (seed %llu), %llu mismatches\n",
                static_cast<unsigned long long>(total), static_cast<unsigned long long>(seed),
                static_cast<unsigned long long>(mismatches));
    for (size_t op = 0; op < kOpNames.size(); ++op) {
        std::printf("  %-6s", kOpNames[op]);
        for (int o = 0; o < OutcomeCount; ++o) {
            std::printf("  %s %llu", kOutcomeNames[o],
                        static_cast<unsigned long long>(counts[op][o]));
        }
        std::printf("\n");
    }
    std::printf("  results: %llu denormal, %llu zero\n",
                static_cast<unsigned long long>(denormalResults),
                static_cast<unsigned long long>(zeroResults));
    EXPECT_EQ(mismatches, 0u);
}

// The exact operands, converted both ways, are the same values.
TEST(ExtendedDifferential, OperandConversionIsExact) {
    Generator gen(7);
    for (int i = 0; i < 100000; ++i) {
        const Bits a = gen.anywhere();
        EXPECT_EQ(bitsOf(toHard(a)), a);
        EXPECT_EQ(bitsOf(toSoft(a)), a);
        const int field = a.se & 0x7FFF;
        const Soft viaParts = field == 0 ? Soft::fromParts(a.sig, -16445)
                                         : Soft::fromParts(a.sig, field - 16383 - 63);
        EXPECT_EQ(bitsOf((a.se & 0x8000) ? -viaParts : viaParts), a);
        if (field != 0) {
            EXPECT_EQ(toSoft(a).exponent2(), toHard(a).exponent2());
        }
    }
}

}  // namespace
