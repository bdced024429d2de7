// A long random run of the core's operations whose every result is hashed:
// arithmetic on random 80-bit values, the rounding rule, number writing of
// the results and number reading of random texts, errors included. Two
// builds of the core (Linux and Windows, say) that print the same lines
// computed the same results to the last bit.
//
//   quovara_core_random_run SEED OPERATIONS
//
// Prints one line per million operations and a last one for the whole run:
// "SEED OPERATIONS-SO-FAR HASH". The random numbers come from SplitMix64 and
// are turned into operands by this file alone, so the sequence is the same
// on every system.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "errors.h"
#include "extended.h"
#include "number_text.h"

namespace {

using quovara::Extended;

class SplitMix64 {
public:
    explicit SplitMix64(uint64_t seed) : state_(seed) {}
    uint64_t next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    uint64_t below(uint64_t bound) { return next() % bound; }

private:
    uint64_t state_;
};

// FNV-1a, 64 bits.
class Hash {
public:
    void add(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) value_ = (value_ ^ bytes[i]) * 0x100000001B3ULL;
    }
    void add(const std::string& text) {
        add(text.data(), text.size());
        add("\n", 1);
    }
    void add(Extended x) {
        const uint16_t se = x.signExponentBits();
        const uint64_t sig = x.significandBits();
        add(&se, sizeof se);
        add(&sig, sizeof sig);
    }
    uint64_t value() const { return value_; }

private:
    uint64_t value_ = 0xCBF29CE484222325ULL;
};

// Values over the whole normal range, most of them near 1 where results are
// written in fixed notation; the arithmetic makes denormals and overflows.
// Each is exact in the format (a 64-bit significand scaled by a power of two
// that keeps it normal), so that making it rounds nowhere.
Extended randomValue(SplitMix64& random) {
    const uint64_t significand = random.next() | 0x8000000000000000ULL;
    int exp2 = 0;
    switch (random.below(4)) {
        case 0:
            exp2 = static_cast<int>(random.below(32766)) - 16382 - 63;
            break;
        case 1:
            exp2 = static_cast<int>(random.below(200)) - 100 - 63;
            break;
        default:
            exp2 = static_cast<int>(random.below(40)) - 20 - 63;
            break;
    }
    const Extended value = Extended::fromParts(significand, exp2);
    return random.below(2) == 0 ? value : -value;
}

// Texts that number reading accepts or rejects: digits, a separator, an
// exponent, blanks, and now and then a stray character.
std::string randomText(SplitMix64& random) {
    static const char kCharacters[] = "0123456789012345678901234567890123456789..Ee+- x";
    std::string text;
    const uint64_t length = 1 + random.below(24);
    for (uint64_t i = 0; i < length; ++i) {
        text += kCharacters[random.below(sizeof kCharacters - 1)];
    }
    return text;
}

template <class Operation>
void hashOutcome(Hash& hash, Operation operation) {
    try {
        operation();
    } catch (const quovara::Exception& error) {
        hash.add(std::string("error: ") + error.message());
    }
}

void step(SplitMix64& random, Hash& hash) {
    const Extended a = randomValue(random);
    const Extended b = randomValue(random);
    switch (random.below(7)) {
        case 0:
            hashOutcome(hash, [&] { hash.add(a + b); });
            break;
        case 1:
            hashOutcome(hash, [&] { hash.add(a - b); });
            break;
        case 2:
            hashOutcome(hash, [&] { hash.add(a * b); });
            break;
        case 3:
            hashOutcome(hash, [&] { hash.add(a / b); });
            break;
        case 4:
            hashOutcome(hash, [&] {
                const int64_t rounded = a.roundToInt64();
                hash.add(&rounded, sizeof rounded);
            });
            break;
        case 5:
            hash.add(quovara::writeNumber(a));
            hash.add(quovara::writeNumber(a / Extended::fromInt64(3)));
            break;
        default:
            hashOutcome(hash, [&] {
                const Extended read = quovara::readNumber(randomText(random));
                hash.add(read);
                hash.add(quovara::writeNumber(read));
            });
            break;
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s SEED OPERATIONS\n", argv[0]);
        return 64;
    }
    const uint64_t seed = std::strtoull(argv[1], nullptr, 10);
    const uint64_t operations = std::strtoull(argv[2], nullptr, 10);
    SplitMix64 random(seed);
    Hash hash;
    for (uint64_t done = 1; done <= operations; ++done) {
        step(random, hash);
        if (done % 1000000 == 0 || done == operations) {
            std::printf("%llu %llu %016llx\n", static_cast<unsigned long long>(seed),
                        static_cast<unsigned long long>(done),
                        static_cast<unsigned long long>(hash.value()));
        }
    }
    return 0;
}
