#include "number_text.h"

#include <array>
#include <cstddef>

#include "errors.h"
#include "plain_text.h"

namespace quovara {
namespace {

char g_decimalSeparator = '.';

// Powers of ten, each the extended value nearest to the power (ties to even).
// 10^0 to 10^27 are exact. Scaling by 10^k multiplies by at most one entry of
// each table, always in the order P1, P2, P3, so that reading and writing
// round in exactly the same way everywhere.
const std::array<Extended, 32> kP1 = {
    Extended::fromParts(0x0000000000000001ULL, 0),   // 1e0
    Extended::fromParts(0x000000000000000AULL, 0),   // 1e1
    Extended::fromParts(0x0000000000000064ULL, 0),   // 1e2
    Extended::fromParts(0x00000000000003E8ULL, 0),   // 1e3
    Extended::fromParts(0x0000000000002710ULL, 0),   // 1e4
    Extended::fromParts(0x00000000000186A0ULL, 0),   // 1e5
    Extended::fromParts(0x00000000000F4240ULL, 0),   // 1e6
    Extended::fromParts(0x0000000000989680ULL, 0),   // 1e7
    Extended::fromParts(0x0000000005F5E100ULL, 0),   // 1e8
    Extended::fromParts(0x000000003B9ACA00ULL, 0),   // 1e9
    Extended::fromParts(0x00000002540BE400ULL, 0),   // 1e10
    Extended::fromParts(0x000000174876E800ULL, 0),   // 1e11
    Extended::fromParts(0x000000E8D4A51000ULL, 0),   // 1e12
    Extended::fromParts(0x000009184E72A000ULL, 0),   // 1e13
    Extended::fromParts(0x00005AF3107A4000ULL, 0),   // 1e14
    Extended::fromParts(0x00038D7EA4C68000ULL, 0),   // 1e15
    Extended::fromParts(0x002386F26FC10000ULL, 0),   // 1e16
    Extended::fromParts(0x016345785D8A0000ULL, 0),   // 1e17
    Extended::fromParts(0x0DE0B6B3A7640000ULL, 0),   // 1e18
    Extended::fromParts(0x8AC7230489E80000ULL, 0),   // 1e19
    Extended::fromParts(0xAD78EBC5AC620000ULL, 3),   // 1e20
    Extended::fromParts(0xD8D726B7177A8000ULL, 6),   // 1e21
    Extended::fromParts(0x878678326EAC9000ULL, 10),  // 1e22
    Extended::fromParts(0xA968163F0A57B400ULL, 13),  // 1e23
    Extended::fromParts(0xD3C21BCECCEDA100ULL, 16),  // 1e24
    Extended::fromParts(0x84595161401484A0ULL, 20),  // 1e25
    Extended::fromParts(0xA56FA5B99019A5C8ULL, 23),  // 1e26
    Extended::fromParts(0xCECB8F27F4200F3AULL, 26),  // 1e27
    Extended::fromParts(0x813F3978F8940984ULL, 30),  // 1e28
    Extended::fromParts(0xA18F07D736B90BE5ULL, 33),  // 1e29
    Extended::fromParts(0xC9F2C9CD04674EDFULL, 36),  // 1e30
    Extended::fromParts(0xFC6F7C4045812296ULL, 39),  // 1e31
};
const std::array<Extended, 16> kP2 = {
    Extended(),  // unused: index 0 means "no factor from this table"
    Extended::fromParts(0x9DC5ADA82B70B59EULL, 43),    // 1e32
    Extended::fromParts(0xC2781F49FFCFA6D5ULL, 149),   // 1e64
    Extended::fromParts(0xEFB3AB16C59B14A3ULL, 255),   // 1e96
    Extended::fromParts(0x93BA47C980E98CE0ULL, 362),   // 1e128
    Extended::fromParts(0xB616A12B7FE617AAULL, 468),   // 1e160
    Extended::fromParts(0xE070F78D3927556BULL, 574),   // 1e192
    Extended::fromParts(0x8A5296FFE33CC930ULL, 681),   // 1e224
    Extended::fromParts(0xAA7EEBFB9DF9DE8EULL, 787),   // 1e256
    Extended::fromParts(0xD226FC195C6A2F8CULL, 893),   // 1e288
    Extended::fromParts(0x81842F29F2CCE376ULL, 1000),  // 1e320
    Extended::fromParts(0x9FA42700DB900AD2ULL, 1106),  // 1e352
    Extended::fromParts(0xC4C5E310AEF8AA17ULL, 1212),  // 1e384
    Extended::fromParts(0xF28A9C07E9B09C59ULL, 1318),  // 1e416
    Extended::fromParts(0x957A4AE1EBF7F3D4ULL, 1425),  // 1e448
    Extended::fromParts(0xB83ED8DC0795A262ULL, 1531),  // 1e480
};
const std::array<Extended, 10> kP3 = {
    Extended(),                                         // unused
    Extended::fromParts(0xE319A0AEA60E91C7ULL, 1637),   // 1e512
    Extended::fromParts(0xC976758681750C17ULL, 3338),   // 1e1024
    Extended::fromParts(0xB2B8353B3993A7E4ULL, 5039),   // 1e1536
    Extended::fromParts(0x9E8B3B5DC53D5DE5ULL, 6740),   // 1e2048
    Extended::fromParts(0x8CA554C020A1F0A6ULL, 8441),   // 1e2560
    Extended::fromParts(0xF9895D25D88B5A8BULL, 10141),  // 1e3072
    Extended::fromParts(0xDD5DC8A2BF27F3F8ULL, 11842),  // 1e3584
    Extended::fromParts(0xC46052028A20979BULL, 13543),  // 1e4096
    Extended::fromParts(0xAE3511626ED559F0ULL, 15244),  // 1e4608
};

// 10^-k for k >= 5120 is below the smallest denormal for every value a caller
// can pass, so the result is zero without further work.
constexpr int64_t kScaleToZero = 5120;

// value × 10^k (k > 0) or value ÷ 10^-k (k < 0), one rounding per table entry.
Extended scaleByPowerOfTen(Extended value, int64_t k) {
    if (k == 0) return value;
    const bool divide = k < 0;
    const int64_t m = divide ? -k : k;
    if (divide && m >= kScaleToZero) return Extended();
    auto apply = [&](Extended factor) { value = divide ? value / factor : value * factor; };
    apply(kP1[static_cast<size_t>(m % 32)]);
    if (m >= 32 && (m / 32) % 16 != 0) apply(kP2[static_cast<size_t>((m / 32) % 16)]);
    if (m >= 512) apply(kP3[static_cast<size_t>(m / 512)]);
    return value;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }
int digitValue(char c) { return c - '0'; }

[[noreturn]] void rejectNumber(std::string_view text) {
    std::string message;
    message.reserve(text.size() + 40);
    message += '\'';
    message += text;
    message += "' is not a valid floating point value";
    throw EConvertError(message);
}

[[noreturn]] void rejectInteger(std::string_view text) {
    std::string message;
    message.reserve(text.size() + 32);
    message += '\'';
    message += text;
    message += "' is not a valid integer value";
    throw EConvertError(message);
}

// Reads digits into `value` (value × 10 + d, each step rounded). While the
// value stays below 2^64 / 10 every step is exact, so it is kept in an
// integer and only turned into an extended value when it grows further.
class DigitAccumulator {
public:
    void add(int digit) {
        if (!wide_) {
            if (small_ <= kExactLimit) {
                small_ = small_ * 10 + static_cast<uint64_t>(digit);
                return;
            }
            wide_ = true;
            value_ = Extended::fromParts(small_, 0);
        }
        if (value_ >= kTwo68) {
            value_ = value_ * kTen;  // d <= 9 is below half an ulp of value_ * 10
            return;
        }
        value_ = value_ * kTen + Extended::fromInt64(digit);
    }
    Extended value() const { return wide_ ? value_ : Extended::fromParts(small_, 0); }

private:
    static constexpr uint64_t kExactLimit = (UINT64_MAX - 9) / 10;
    inline static const Extended kTen = Extended::fromInt64(10);
    inline static const Extended kTwo68 = Extended::fromParts(1, 68);
    uint64_t small_ = 0;
    bool wide_ = false;
    Extended value_;
};

// The number reading grammar, with a cursor over the text.
class NumberReader {
public:
    explicit NumberReader(std::string_view text) : text_(text) {}

    Extended read() {
        skipBlanks();
        const bool negative = readSign();
        DigitAccumulator mantissa;
        bool consumedAny = readDigits(mantissa) > 0;
        int64_t fractionDigits = 0;
        if (at(g_decimalSeparator)) {
            ++pos_;
            consumedAny = true;
            fractionDigits = readDigits(mantissa);
        }
        if (!consumedAny) rejectNumber(text_);
        const int64_t exponent = readExponent();
        skipBlanks();
        if (pos_ != text_.size()) rejectNumber(text_);
        const int64_t k = exponent - fractionDigits;
        Extended value = k == 0 ? mantissa.value() : scaleByPowerOfTen(mantissa.value(), k);
        return negative ? -value : value;
    }

private:
    bool at(char c) const { return pos_ < text_.size() && text_[pos_] == c; }
    bool atDigit() const { return pos_ < text_.size() && isDigit(text_[pos_]); }
    void skipBlanks() {
        while (at(' ')) ++pos_;
    }
    bool readSign() {
        if (at('+')) {
            ++pos_;
            return false;
        }
        if (at('-')) {
            ++pos_;
            return true;
        }
        return false;
    }
    int64_t readDigits(DigitAccumulator& into) {
        int64_t count = 0;
        for (; atDigit(); ++pos_, ++count) into.add(digitValue(text_[pos_]));
        return count;
    }
    // The exponent stops right after the digit that makes it 500 or more;
    // any digit left over is then an unexpected character.
    int64_t readExponent() {
        if (!at('E') && !at('e')) return 0;
        ++pos_;
        const bool negative = readSign();
        int64_t exponent = 0;
        while (atDigit() && exponent < 500) {
            exponent = exponent * 10 + digitValue(text_[pos_]);
            ++pos_;
        }
        return negative ? -exponent : exponent;
    }

    std::string_view text_;
    size_t pos_ = 0;
};

// --- number writing ------------------------------------------------------

constexpr int64_t kTenPow17 = 100000000000000000LL;
constexpr int64_t kTenPow18 = 1000000000000000000LL;
constexpr int64_t kTenPow15 = 1000000000000000LL;
constexpr int64_t kTenPow14 = 100000000000000LL;

// An estimate of the number of decimal digits before the point, from the
// binary exponent: floor(e × 19728 / 65536) + 1 (19728/65536 is just below
// log10 2, so the estimate is at most one too high).
int64_t decimalExponentEstimate(int binaryExponent) {
    const int64_t scaled = static_cast<int64_t>(binaryExponent) * 19728;
    const int64_t floorDiv = scaled >= 0 ? scaled / 65536 : -((-scaled + 65535) / 65536);
    return floorDiv + 1;
}

struct Digits {
    int64_t significand;  // 15 digits at most, no trailing zeros
    int64_t exponent;     // value = 0.d1d2...dk × 10^exponent
};

// Steps 2 to 5 of writing: 18 significant digits by scaling, then cut to 15
// where only the 16th digit decides.
Digits fifteenDigits(Extended magnitude) {
    int64_t d = decimalExponentEstimate(magnitude.exponent2());
    int64_t y;
    for (;;) {
        y = scaleByPowerOfTen(magnitude, 18 - d).roundToInt64();
        if (y >= kTenPow18) {
            y = (Extended::fromInt64(y) / Extended::fromInt64(10)).roundToInt64();
            ++d;
        }
        if (y >= kTenPow17) break;
        --d;  // the estimate was one too high
    }
    int64_t first15 = y / 1000;
    const int64_t sixteenth = (y / 100) % 10;
    if (sixteenth >= 5) {
        ++first15;
        if (first15 == kTenPow15) {
            first15 = kTenPow14;
            ++d;
        }
    }
    if (first15 % 100000000 == 0) first15 /= 100000000;
    if (first15 % 10000 == 0) first15 /= 10000;
    if (first15 % 100 == 0) first15 /= 100;
    if (first15 % 10 == 0) first15 /= 10;
    return {first15, d};
}

void appendFixed(std::string& out, const std::string& digits, int64_t d) {
    const int64_t k = static_cast<int64_t>(digits.size());
    if (d <= 0) {
        out += '0';
        out += g_decimalSeparator;
        out.append(static_cast<size_t>(-d), '0');
        out += digits;
        return;
    }
    if (k <= d) {
        out += digits;
        out.append(static_cast<size_t>(d - k), '0');
        return;
    }
    out.append(digits, 0, static_cast<size_t>(d));
    out += g_decimalSeparator;
    out.append(digits, static_cast<size_t>(d), std::string::npos);
}

void appendScientific(std::string& out, const std::string& digits, int64_t d) {
    out += digits[0];
    if (digits.size() > 1) {
        out += g_decimalSeparator;
        out.append(digits, 1, std::string::npos);
    }
    out += 'E';
    const int64_t exponent = d - 1;
    if (exponent < 0) out += '-';
    out += digitsOf(exponent < 0 ? -exponent : exponent);
}

bool parseHexDigit(char c, uint32_t& value) {
    if (c >= '0' && c <= '9') {
        value = static_cast<uint32_t>(c - '0');
    } else if (c >= 'a' && c <= 'f') {
        value = static_cast<uint32_t>(c - 'a' + 10);
    } else if (c >= 'A' && c <= 'F') {
        value = static_cast<uint32_t>(c - 'A' + 10);
    } else {
        return false;
    }
    return true;
}

// Length of a hexadecimal prefix ('$', 'x', 'X', "0x", "0X") at `pos`, or 0.
size_t hexPrefixLength(std::string_view text, size_t pos) {
    if (pos >= text.size()) return 0;
    const char c = text[pos];
    if (c == '$' || c == 'x' || c == 'X') return 1;
    if (c == '0' && pos + 1 < text.size() && (text[pos + 1] == 'x' || text[pos + 1] == 'X')) {
        return 2;
    }
    return 0;
}

int32_t readHexInteger(std::string_view text, size_t pos) {
    if (pos >= text.size()) rejectInteger(text);
    uint32_t value = 0;
    int significantDigits = 0;
    for (; pos < text.size(); ++pos) {
        uint32_t digit;
        if (!parseHexDigit(text[pos], digit)) rejectInteger(text);
        if (value != 0 || digit != 0) ++significantDigits;
        if (significantDigits > 8) rejectInteger(text);
        value = (value << 4) | digit;
    }
    return static_cast<int32_t>(value);  // the 32-bit pattern, taken as signed
}

int32_t readDecimalInteger(std::string_view text, size_t pos) {
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }
    if (pos >= text.size()) rejectInteger(text);
    const int64_t limit = negative ? 2147483648LL : 2147483647LL;
    int64_t value = 0;
    for (; pos < text.size(); ++pos) {
        if (!isDigit(text[pos])) rejectInteger(text);
        value = value * 10 + digitValue(text[pos]);
        if (value > limit) rejectInteger(text);
    }
    return static_cast<int32_t>(negative ? -value : value);
}

}  // namespace

Extended readNumber(std::string_view text) {
    try {
        return NumberReader(text).read();
    } catch (const EOverflow&) {
        // Too many digits or too large an exponent: the text is no number.
        rejectNumber(text);
    }
}

std::string writeNumber(Extended value) {
    if (value.isBelowNormal()) return "0";
    const Digits digits = fifteenDigits(value.abs());
    const std::string significant = digitsOf(digits.significand);
    std::string out;
    if (value.isNegative()) out += '-';
    if (digits.exponent >= -3 && digits.exponent <= 15) {
        appendFixed(out, significant, digits.exponent);
    } else {
        appendScientific(out, significant, digits.exponent);
    }
    return out;
}

int64_t remainderOf(int64_t a, int64_t b) {
    if (b == -1) return 0;  // avoids the overflow of INT64_MIN % -1
    return a % b;           // C++ truncates: the remainder has the sign of a
}

std::string writeInteger(int32_t value) {
    const int64_t wide = value;
    if (wide >= 0) return digitsOf(wide);
    std::string text = digitsOf(-wide);
    text.insert(text.begin(), '-');
    return text;
}

int32_t readInteger(std::string_view text) {
    size_t pos = 0;
    while (pos < text.size() && text[pos] == ' ') ++pos;
    const size_t prefix = hexPrefixLength(text, pos);
    if (prefix > 0) return readHexInteger(text, pos + prefix);
    return readDecimalInteger(text, pos);
}

char decimalSeparator() { return g_decimalSeparator; }

void setDecimalSeparator(char separator) { g_decimalSeparator = separator; }

void setDecimalSeparatorFromLocaleText(std::string_view localeDecimalPoint) {
    g_decimalSeparator = localeDecimalPoint.size() == 1 ? localeDecimalPoint[0] : '.';
}

}  // namespace quovara
