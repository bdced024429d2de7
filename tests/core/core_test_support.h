// Helpers shared by the core tests: exact 80-bit patterns, building values
// from them, checking an error's exact kind and message, and a fixture that
// switches the decimal separator and puts '.' back afterwards.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <ostream>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "errors.h"
#include "extended.h"
#include "field_set.h"
#include "number_text.h"

namespace quovara::testing {

// The 80-bit pattern of an extended value: sign and biased exponent, then the
// 64-bit significand with its explicit leading bit.
struct Bits {
    uint16_t signExponent;
    uint64_t significand;
    friend bool operator==(const Bits&, const Bits&) = default;
};

inline void PrintTo(const Bits& b, std::ostream* os) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "{0x%04X, 0x%016llX}", static_cast<unsigned>(b.signExponent),
                  static_cast<unsigned long long>(b.significand));
    *os << buf;
}

inline Bits bitsOf(Extended v) { return {v.signExponentBits(), v.significandBits()}; }

// The value whose pattern is given (normal or denormal; never infinity/NaN).
inline Extended fromBits(Bits b) {
    const int biased = b.signExponent & 0x7FFF;
    const int exp2 = (biased == 0 ? 1 : biased) - 16383 - 63;
    Extended v = Extended::fromParts(b.significand, exp2);
    return (b.signExponent & 0x8000) ? -v : v;
}

inline constexpr Bits kPlusZero{0x0000, 0};
inline constexpr Bits kMinusZero{0x8000, 0};

inline std::string floatMessage(const std::string& text) {
    return "'" + text + "' is not a valid floating point value";
}
inline std::string integerMessage(const std::string& text) {
    return "'" + text + "' is not a valid integer value";
}

// Runs fn and checks that it throws exactly E (not a subclass or a sibling)
// with the given message.
template <typename E, typename Fn>
::testing::AssertionResult ThrowsExactly(Fn&& fn, const std::string& message) {
    try {
        std::forward<Fn>(fn)();
    } catch (const E& e) {
        if (typeid(e) != typeid(E)) {
            return ::testing::AssertionFailure()
                   << "threw a subclass " << typeid(e).name() << " instead of " << typeid(E).name();
        }
        if (e.message() != message) {
            return ::testing::AssertionFailure()
                   << "message was \"" << e.message().substr(0, 200) << "\" instead of \""
                   << message.substr(0, 200) << "\"";
        }
        return ::testing::AssertionSuccess();
    } catch (const std::exception& e) {
        return ::testing::AssertionFailure() << "threw " << typeid(e).name() << " (\""
                                             << std::string(e.what()).substr(0, 200) << "\")";
    } catch (...) {
        return ::testing::AssertionFailure() << "threw something that is no std::exception";
    }
    return ::testing::AssertionFailure() << "threw nothing";
}

// Sets the decimal separator to ',' for one test and restores '.' afterwards,
// so no later test runs with a stray separator.
class CommaSeparatorTest : public ::testing::Test {
protected:
    void SetUp() override { setDecimalSeparator(','); }
    void TearDown() override { setDecimalSeparator('.'); }
};

// The seven texts in the order of the field set: hours, minutes, seconds, disk
// space, sound, video, percentage.
using Texts = std::array<std::string, 7>;

inline Texts textsOf(const FieldHolder& fields) {
    Texts t;
    for (size_t i = 0; i < kAllFields.size(); ++i) t[i] = fields.text(kAllFields[i]);
    return t;
}

inline void setTexts(FieldHolder& fields, const Texts& texts) {
    for (size_t i = 0; i < kAllFields.size(); ++i) fields.setText(kAllFields[i], texts[i]);
}

inline const char* fieldName(Field f) {
    switch (f) {
        case Field::EditHour:
            return "EditHour";
        case Field::EditMin:
            return "EditMin";
        case Field::EditSek:
            return "EditSek";
        case Field::EditMb:
            return "EditMb";
        case Field::EditLyd:
            return "EditLyd";
        case Field::EditVideo:
            return "EditVideo";
        case Field::EditAdd:
            return "EditAdd";
    }
    return "?";
}

// One replacement of a field's text, as a command made it.
struct Write {
    Field field;
    std::string text;
    friend bool operator==(const Write&, const Write&) = default;
};

inline void PrintTo(const Write& w, std::ostream* os) {
    *os << fieldName(w.field) << "=\"" << w.text << "\"";
}

// A field record that remembers every text replacement in order, to check what
// a command writes, in which order, and what it leaves alone when it stops.
class RecordingFields : public FieldRecord {
public:
    void setText(Field field, const std::string& text) override {
        writes.push_back({field, text});
        FieldRecord::setText(field, text);
    }
    std::vector<Write> writes;
};

}  // namespace quovara::testing
