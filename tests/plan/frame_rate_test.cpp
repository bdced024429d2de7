// Frame rates: read exactly for counting frames, and as the numbers that
// number reading gives for bits per pixel.
#include "frame_rate.h"

#include <gtest/gtest.h>

#include <string>

#include "number_text.h"

namespace quovara::plan {
namespace {

struct RateCase {
    const char* text;
    char separator;
    int64_t numerator;
    int64_t denominator;
    friend void PrintTo(const RateCase& c, std::ostream* os) { *os << c.text; }
};

class FrameRateTest : public ::testing::TestWithParam<RateCase> {};

// The exact fraction (N x D's scale over D x N's scale, not reduced), and N and D as number reading
// reads each, so that bits per pixel is what it always was.
TEST_P(FrameRateTest, IsExactAndReadsAsNumbers) {
    const RateCase& c = GetParam();
    setDecimalSeparator(c.separator);
    const FrameRate rate = readFrameRate(c.text, c.separator);
    EXPECT_EQ(rate.exact.numerator, c.numerator);
    EXPECT_EQ(rate.exact.denominator, c.denominator);
    const std::string text = c.text;
    const std::size_t slash = text.find('/');
    EXPECT_EQ(rate.numerator, readNumber(text.substr(0, slash)));
    if (slash == std::string::npos) {
        EXPECT_FALSE(rate.denominator.has_value());
    } else {
        ASSERT_TRUE(rate.denominator.has_value());
        EXPECT_EQ(*rate.denominator, readNumber(text.substr(slash + 1)));
    }
    setDecimalSeparator('.');
}

INSTANTIATE_TEST_SUITE_P(
    FrameRates, FrameRateTest,
    ::testing::Values(RateCase{"25", '.', 25, 1}, RateCase{"24000/1001", '.', 24000, 1001},
                      RateCase{"29.97", '.', 2997, 100}, RateCase{"29,970", ',', 2997, 100},
                      RateCase{"023.976", '.', 23976, 1000}, RateCase{"0.1", '.', 1, 10},
                      RateCase{"30000.5/1001.5", '.', 3000050, 100150}));

TEST(FrameRateRefusal, SaysWhy) {
    struct Case {
        const char* text;
        const char* message;
    };
    for (const Case& c : {
             Case{"0", "'0' is no frame rate: it must be more than 0"},
             Case{"-25", "'-25' is no frame rate: it must be more than 0"},
             Case{"25/0", "'25/0' is no frame rate: it must be more than 0"},
             Case{"25fps", "'25fps' is neither a number nor a fraction N/D"},
             Case{"30000/", "'30000/' is neither a number nor a fraction N/D"},
             Case{"1e3", "'1e3' is neither a number nor a fraction N/D"},
             Case{"1234567890123456789", "'1234567890123456789' is neither a number nor"},
             Case{"999999999999999999/999999999999999999.9",
                  "'999999999999999999/999999999999999999.9' is neither"},
             Case{"99999999999999999.9/0.3", "'99999999999999999.9/0.3' has too many digits"},
         }) {
        try {
            readFrameRate(c.text, '.');
            ADD_FAILURE() << c.text << " was read";
        } catch (const FrameRateError& error) {
            EXPECT_TRUE(error.message().starts_with(c.message)) << error.message();
        }
    }
}

}  // namespace
}  // namespace quovara::plan
