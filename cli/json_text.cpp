/*
 * Builds JSON text by plain appending, with no tree of values in between. Each add method turns
 * its value into finished JSON text, and one shared step joins it to the escaped key in members_,
 * which text() later wraps in braces. Strings are walked from left to right: ASCII is copied or
 * escaped, while a longer UTF-8 sequence is measured first and then copied whole.
 */
#include "json_text.h"

#include "plain_text.h"

namespace quovara::cli {
namespace {

// The length of the valid UTF-8 sequence that starts at `pos`, or 0.
// Overlong forms, surrogates and values above U+10FFFF are not valid.
std::size_t utf8SequenceLength(std::string_view bytes, std::size_t pos) {
    // byte() does no bounds check, so each byte(1) below stands after an isContinuation(1) that
    // proved the byte exists.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[pos + i]); };
    const auto isContinuation = [&](std::size_t i) {
        return pos + i < bytes.size() && (byte(i) & 0xC0) == 0x80;
    };
    const unsigned char lead = byte(0);
    // 0xC0 and 0xC1 are left out because they could only start overlong forms of ASCII. C3 A9
    // gives 2; a C3 at the end of the text gives 0.
    if (lead >= 0xC2 && lead <= 0xDF) return isContinuation(1) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        if (!isContinuation(1) || !isContinuation(2)) return 0;
        if (lead == 0xE0 && byte(1) < 0xA0) return 0;   // overlong
        if (lead == 0xED && byte(1) >= 0xA0) return 0;  // surrogate
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        if (!isContinuation(1) || !isContinuation(2) || !isContinuation(3)) return 0;
        if (lead == 0xF0 && byte(1) < 0x90) return 0;   // overlong
        if (lead == 0xF4 && byte(1) >= 0x90) return 0;  // beyond U+10FFFF
        return 4;
    }
    return 0;
}

void appendEscaped(std::string& out, unsigned char c) {
    static constexpr char kHex[] = "0123456789abcdef";
    switch (c) {
        case '"':
            out += "\\\"";
            return;
        case '\\':
            out += "\\\\";
            return;
        case '\n':
            out += "\\n";
            return;
        case '\r':
            out += "\\r";
            return;
        case '\t':
            out += "\\t";
            return;
        default:
            out += "\\u00";
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
    }
}

}  // namespace

std::string jsonString(std::string_view bytes) {
    std::string out = "\"";
    for (std::size_t pos = 0; pos < bytes.size();) {
        const auto c = static_cast<unsigned char>(bytes[pos]);
        if (c < 0x80) {
            if (c < 0x20 || c == '"' || c == '\\') {
                appendEscaped(out, c);
            } else {
                out += static_cast<char>(c);
            }
            ++pos;
        } else if (const std::size_t length = utf8SequenceLength(bytes, pos); length > 0) {
            out.append(bytes.substr(pos, length));
            pos += length;
        } else {
            out += "\xEF\xBF\xBD";  // U+FFFD REPLACEMENT CHARACTER
            // Skips one byte only, so that a valid character starting at the next one is not lost.
            // A text ending in the cut-off sequence E2 82 yields two replacement characters.
            ++pos;
        }
    }
    return out + "\"";
}

// Inserts `value` as it is, so it must already be JSON. Keys are not compared: adding one twice
// writes it twice.
JsonObject& JsonObject::addMember(std::string_view key, const std::string& value) {
    if (!members_.empty()) members_ += ',';
    members_ += jsonString(key);
    members_ += ':';
    members_ += value;
    return *this;
}

JsonObject& JsonObject::addString(std::string_view key, std::string_view value) {
    return addMember(key, jsonString(value));
}

JsonObject& JsonObject::addInteger(std::string_view key, int64_t value) {
    return addMember(key, digitsOf(value));
}

JsonObject& JsonObject::addIntegers(std::string_view key, const std::vector<int64_t>& values) {
    std::string list = "[";
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) list += ',';
        list += digitsOf(values[i]);
    }
    return addMember(key, list + "]");
}

JsonObject& JsonObject::addBool(std::string_view key, bool value) {
    return addMember(key, value ? "true" : "false");
}

JsonObject& JsonObject::addNull(std::string_view key) { return addMember(key, "null"); }

// Copies the nested text now; members added to `value` afterwards do not appear here.
JsonObject& JsonObject::addObject(std::string_view key, const JsonObject& value) {
    return addMember(key, value.text());
}

JsonObject& JsonObject::addObjects(std::string_view key, const std::vector<JsonObject>& values) {
    std::string list = "[";
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) list += ',';
        list += values[i].text();
    }
    return addMember(key, list + "]");
}

}  // namespace quovara::cli
