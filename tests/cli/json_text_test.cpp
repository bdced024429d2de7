// The JSON text of quovara-cli's --json output.
#include "json_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quovara::cli {
namespace {

// --- JSON text -----------------------------------------------------------------

struct JsonCase {
    // Also the suffix of the test's name, so two rows can't share one.
    const char* name;
    std::string bytes;
    // The expected text includes the surrounding quotes, which jsonString adds itself.
    std::string json;
    friend void PrintTo(const JsonCase& c, std::ostream* os) { *os << c.name; }
};

class JsonStringTest : public ::testing::TestWithParam<JsonCase> {};

TEST_P(JsonStringTest, IsValidJson) { EXPECT_EQ(jsonString(GetParam().bytes), GetParam().json); }

// The ill-formed rows cover a stray continuation byte, overlong forms, a surrogate, a code point
// above U+10FFFF and a sequence cut short. All must end as replacement characters, since JSON text
// has to be valid UTF-8.
const JsonCase kJsonStrings[] = {
    {"Plain", "858.074074074074", "\"858.074074074074\""},
    {"Empty", "", "\"\""},
    {"QuoteAndBackslash", "a\"b\\c", "\"a\\\"b\\\\c\""},
    {"Controls", std::string("\n\t\r\x01\x1f", 5), "\"\\n\\t\\r\\u0001\\u001f\""},
    {"Nul", std::string("1\0002", 3), "\"1\\u00002\""},
    {"Delete", "\x7f", "\"\x7f\""},
    {"TwoByteUtf8", "\xc3\xa9", "\"\xc3\xa9\""},
    {"ThreeByteUtf8", "\xe2\x82\xac", "\"\xe2\x82\xac\""},
    {"FourByteUtf8", "\xf0\x9f\x8e\xac", "\"\xf0\x9f\x8e\xac\""},
    {"Latin1Byte", "caf\xe9", "\"caf\xef\xbf\xbd\""},
    {"LoneContinuation", "\x80", "\"\xef\xbf\xbd\""},
    {"OverlongSlash", "\xc0\xaf", "\"\xef\xbf\xbd\xef\xbf\xbd\""},
    {"OverlongThreeBytes", "\xe0\x80\xaf", "\"\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\""},
    {"Surrogate", "\xed\xa0\x80", "\"\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\""},
    {"BeyondUnicode", "\xf4\x90\x80\x80", "\"\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\""},
    {"Truncated", "\xe2\x82", "\"\xef\xbf\xbd\xef\xbf\xbd\""},
};

INSTANTIATE_TEST_SUITE_P(Json, JsonStringTest, ::testing::ValuesIn(kJsonStrings),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(JsonObject, KeepsMembersInOrder) {
    JsonObject inner;
    // Covers a list with a comma and a list without elements, the two places where separators
    // easily go wrong.
    inner.addIntegers("sound", {448000, 192000}).addIntegers("none", {});
    JsonObject object;
    object.addInteger("status", 0)
        .addNull("error")
        .addBool("Round", true)
        .addObject("encoder", inner);
    // Covers a number, null, a boolean and a nested object in a single comparison, so the commas
    // between members of different kinds are checked as well.
    EXPECT_EQ(object.text(),
              "{\"status\":0,\"error\":null,\"Round\":true,"
              "\"encoder\":{\"sound\":[448000,192000],\"none\":[]}}");
}

}  // namespace
}  // namespace quovara::cli
