// Plain decimals as exact digits, and their scaled text: what sizes,
// margins, frame rates and length fields are read and written by.
#include "decimal_digits.h"

#include <gtest/gtest.h>

#include <string>

namespace quovara {
namespace {

struct PrefixCase {
    const char* text;
    char separator;
    std::size_t taken;  // 0: no number at the start
    const char* digits;
    unsigned scale;
    friend void PrintTo(const PrefixCase& c, std::ostream* os) { *os << c.text; }
};

class DecimalPrefixTest : public ::testing::TestWithParam<PrefixCase> {};

TEST_P(DecimalPrefixTest, TakesDigitsAndOneSeparator) {
    const PrefixCase& c = GetParam();
    DecimalDigits decimal;
    EXPECT_EQ(readDecimalPrefix(c.text, c.separator, decimal), c.taken);
    if (c.taken == 0) return;
    EXPECT_EQ(decimal.digits, c.digits);
    EXPECT_EQ(decimal.scale, c.scale);
    // Only a text that is all number is a plain decimal.
    EXPECT_EQ(readPlainDecimal(c.text, c.separator).has_value(),
              c.taken == std::string(c.text).size());
}

INSTANTIATE_TEST_SUITE_P(
    Decimals, DecimalPrefixTest,
    ::testing::Values(PrefixCase{"4.7GB", '.', 3, "47", 1}, PrefixCase{"007", '.', 3, "007", 0},
                      PrefixCase{"0,250", ',', 5, "0250", 3}, PrefixCase{".5", '.', 2, "5", 1},
                      PrefixCase{"5.", '.', 2, "5", 0}, PrefixCase{"1.2.3", '.', 3, "12", 1},
                      PrefixCase{"1,5", '.', 1, "1", 0}, PrefixCase{".", '.', 0, "", 0},
                      PrefixCase{"-1", '.', 0, "", 0}, PrefixCase{"", '.', 0, "", 0}));

TEST(ScaledDecimalText, ShortestExactText) {
    struct Case {
        const char* digits;
        unsigned scale;
        char separator;
        const char* text;
    };
    for (const Case& c : {Case{"", 0, '.', "0"}, Case{"0", 1, '.', "0"}, Case{"100", 0, '.', "100"},
                          Case{"1000", 1, '.', "100"}, Case{"5", 1, ',', "0,5"},
                          Case{"10", 2, '.', "0.1"}, Case{"47", 1, '.', "4.7"},
                          Case{"1", 4, '.', "0.0001"}, Case{"12345", 2, ',', "123,45"}}) {
        EXPECT_EQ(scaledDecimalText(c.digits, c.scale, c.separator), c.text)
            << c.digits << " / 10^" << c.scale;
    }
}

}  // namespace
}  // namespace quovara
