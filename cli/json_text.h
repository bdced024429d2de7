// A JSON object written member by member, for --json.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quovara::cli {

// A JSON string of `bytes`: quotes, backslashes and control characters
// escaped; valid UTF-8 kept as it is, and each byte that is not part of a
// valid UTF-8 sequence (field texts are whatever the user typed) replaced by
// U+FFFD, so that the output is always valid JSON.
std::string jsonString(std::string_view bytes);

class JsonObject {
public:
    JsonObject& addString(std::string_view key, std::string_view value);
    JsonObject& addInteger(std::string_view key, int64_t value);
    JsonObject& addIntegers(std::string_view key, const std::vector<int64_t>& values);
    JsonObject& addBool(std::string_view key, bool value);
    JsonObject& addNull(std::string_view key);
    JsonObject& addObject(std::string_view key, const JsonObject& value);
    JsonObject& addObjects(std::string_view key, const std::vector<JsonObject>& values);

    // "{...}", members in the order they were added, on one line.
    std::string text() const { return "{" + members_ + "}"; }

private:
    JsonObject& addMember(std::string_view key, const std::string& value);

    std::string members_;
};

}  // namespace quovara::cli
