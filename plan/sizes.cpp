/*
 * Turns a typed size into an exact count by schoolbook arithmetic on strings of decimal digits.
 * readSize looks at the first character: a sign is refused, a letter leads to the table of media,
 * and the rest is read as a number with a unit. That number becomes a ByteCount, is multiplied by
 * the unit's base once per power, and is then held against the upper limit. The magnitude helpers
 * know only unsigned digits; ByteCount lays scale and sign over them. Both layers depend on zero
 * being the empty string and on digits without leading zeros.
 */
#include "sizes.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <optional>
#include <utility>

#include "decimal_digits.h"
#include "plain_text.h"
#include "table_lookup.h"

namespace quovara::plan {
namespace {

// Names in the table are lower case because mediumNamed lowers the typed text before it looks
// there.
struct Medium {
    std::string_view name;
    uint64_t bytes;
};

// The capacity that every disc of the kind holds: for CDs 2048-byte sectors
// of the 74 and 80 minute discs, for DVDs the smaller of the "+R" and "-R"
// recordable formats, for Blu-ray the single and dual layer discs.
constexpr std::array<Medium, 6> kMedia = {{
    {"cd74", 681'984'000},     // 333000 sectors
    {"cd80", 737'280'000},     // 360000 sectors
    {"dvd5", 4'700'372'992},   // single layer
    {"dvd9", 8'543'666'176},   // dual layer
    {"bd25", 25'025'314'816},  // single layer
    {"bd50", 50'050'629'632},  // dual layer
}};

// One unit is worth base multiplied by itself `power` times: MiB is 1024 with power 2, so 1048576
// bytes, and B has power 0, so its number stays as it is.
struct Unit {
    std::string_view name;
    unsigned long base;  // 1000 or 1024
    int power;
};

constexpr std::array<Unit, 9> kUnits = {{
    {"B", 1000, 0},
    {"kB", 1000, 1},
    {"MB", 1000, 2},
    {"GB", 1000, 3},
    {"TB", 1000, 4},
    {"KiB", 1024, 1},
    {"MiB", 1024, 2},
    {"GiB", 1024, 3},
    {"TiB", 1024, 4},
}};

// Letters that mean 1000 to some and 1024 to others, with the two ways to
// say which.
struct Ambiguous {
    std::string_view name;
    std::string_view decimal;
    std::string_view binary;
};

// Consulted only after kUnits has found no match, so an entry here serves the error message alone
// and cannot change how a valid unit is read.
constexpr std::array<Ambiguous, 9> kAmbiguous = {{
    {"K", "kB (1000 bytes)", "KiB (1024 bytes)"},
    {"k", "kB (1000 bytes)", "KiB (1024 bytes)"},
    {"KB", "kB (1000 bytes)", "KiB (1024 bytes)"},
    {"M", "MB (1000000 bytes)", "MiB (1048576 bytes)"},
    {"m", "MB (1000000 bytes)", "MiB (1048576 bytes)"},
    {"G", "GB (1000000000 bytes)", "GiB (1073741824 bytes)"},
    {"g", "GB (1000000000 bytes)", "GiB (1073741824 bytes)"},
    {"T", "TB (1000000000000 bytes)", "TiB (1099511627776 bytes)"},
    {"t", "TB (1000000000000 bytes)", "TiB (1099511627776 bytes)"},
}};

constexpr std::string_view kUnitHelp =
    "B, kB, MB, GB, TB (powers of 1000) or KiB, MiB, GiB, TiB (powers of 1024)";

// Digit strings without leading zeros (empty for zero), as magnitudes.
int compareMagnitudes(const std::string& a, const std::string& b) {
    // Without leading zeros the longer string is the larger number, so "99" is below "100". At
    // equal length the order of the text is the order of the numbers.
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
}

std::string addMagnitudes(const std::string& a, const std::string& b) {
    std::string result;
    int carry = 0;
    // Runs on while a carry is left, so 999 + 1 gains its fourth digit. Two empty strings give an
    // empty one, which keeps zero in its form.
    for (std::size_t i = 0; i < std::max(a.size(), b.size()) || carry != 0; ++i) {
        int digit = carry;
        if (i < a.size()) digit += a[a.size() - 1 - i] - '0';
        if (i < b.size()) digit += b[b.size() - 1 - i] - '0';
        result.push_back(static_cast<char>('0' + digit % 10));
        carry = digit / 10;
    }
    std::reverse(result.begin(), result.end());
    return result;
}

std::string withoutLeadingZeros(std::string digits) {
    const std::size_t first = digits.find_first_not_of('0');
    return first == std::string::npos ? std::string() : digits.substr(first);
}

// a - b for a >= b.
std::string subtractMagnitudes(const std::string& a, const std::string& b) {
    std::string result;
    int borrow = 0;
    // Works from the last digit up. For 1000 - 1 it collects 9, 9, 9, 0, which reversed is "0999",
    // hence the trimming at the end. Were b larger, the final borrow would be lost and the result
    // wrong.
    for (std::size_t i = 0; i < a.size(); ++i) {
        int digit = a[a.size() - 1 - i] - '0' - borrow;
        if (i < b.size()) digit -= b[b.size() - 1 - i] - '0';
        borrow = digit < 0 ? 1 : 0;
        result.push_back(static_cast<char>('0' + digit + 10 * borrow));
    }
    std::reverse(result.begin(), result.end());
    return withoutLeadingZeros(std::move(result));
}

std::string multiplyMagnitude(const std::string& a, unsigned long factor) {
    // Without this exit a factor of 0 would turn "123" into "000", which is not the empty string
    // that stands for zero.
    if (a.empty() || factor == 0) return std::string();
    std::string result;
    unsigned long long carry = 0;
    for (std::size_t i = a.size(); i-- > 0;) {
        // The carry stays below the factor, so a product stays below ten times the factor: under
        // 10240 for 1024.
        const unsigned long long product =
            static_cast<unsigned long long>(a[i] - '0') * factor + carry;
        result.push_back(static_cast<char>('0' + product % 10));
        carry = product / 10;
    }
    // The carry can still have several digits: 5 * 1024 leaves the digit 0 and a carry of 512,
    // which adds 2, 1, 5 and gives "5120" once reversed.
    for (; carry != 0; carry /= 10) result.push_back(static_cast<char>('0' + carry % 10));
    std::reverse(result.begin(), result.end());
    return result;
}

std::optional<ByteCount> mediumNamed(std::string_view text) {
    const Medium* medium = entryNamed(kMedia, lowerCase(text));
    if (medium == nullptr) return std::nullopt;
    return ByteCount(std::to_string(medium->bytes), 0);
}

[[noreturn]] void rejectNumber(std::string_view text, char separator) {
    throw SizeError(quoted(text) + " is not a size: write a number (decimal separator " +
                    quoted(std::string_view(&separator, 1)) + ") and a unit, " +
                    std::string(kUnitHelp) + ", or a medium name (" + mediaList() + ")");
}

// Must throw on every path, since readNumberAndUnit uses its unit pointer straight after the call.
[[noreturn]] void rejectUnit(std::string_view text, std::string_view unit, char separator) {
    // A second separator, a comma for a point: the number itself is wrong.
    if (!unit.empty() && !std::isalpha(static_cast<unsigned char>(unit.front()))) {
        rejectNumber(text, separator);
    }
    if (unit.empty()) {
        throw SizeError(quoted(text) + " has no unit: write " + std::string(kUnitHelp));
    }
    if (const Ambiguous* ambiguous = entryNamed(kAmbiguous, unit)) {
        throw SizeError(quoted(text) + " is ambiguous: " + quoted(unit) +
                        " counts in powers of 1000 to some and of 1024 to others; write " +
                        std::string(ambiguous->decimal) + " or " + std::string(ambiguous->binary));
    }
    throw SizeError(quoted(text) + " has an unknown unit " + quoted(unit) + ": write " +
                    std::string(kUnitHelp));
}

ByteCount readNumberAndUnit(std::string_view text, char separator) {
    DecimalDigits decimal;
    const std::size_t numberLength = readDecimalPrefix(text, separator, decimal);
    if (numberLength == 0) rejectNumber(text, separator);
    std::string_view unitText = text.substr(numberLength);
    while (!unitText.empty() && unitText.front() == ' ') unitText.remove_prefix(1);
    const Unit* unit = entryNamed(kUnits, unitText);
    if (unit == nullptr) rejectUnit(text, unitText, separator);
    ByteCount bytes(decimal.digits, decimal.scale);
    // Multiplying changes the digits and leaves the scale alone: 1.5 KiB is 15 at scale 1, becomes
    // 15360 at scale 1, and so means 1536 bytes.
    for (int i = 0; i < unit->power; ++i) bytes = bytes * unit->base;
    return bytes;
}

}  // namespace

ByteCount::ByteCount(std::string_view digits, unsigned scale)
    : digits_(withoutLeadingZeros(std::string(digits))), scale_(scale) {}

// Needs a scale no smaller than the present one, as the unsigned difference would wrap round. Zero
// gets no padding, because "00" would break the rule that zero is empty.
ByteCount ByteCount::withScale(unsigned scale) const {
    ByteCount result = *this;
    if (!result.digits_.empty()) result.digits_.append(scale - scale_, '0');
    result.scale_ = scale;
    return result;
}

ByteCount ByteCount::sum(const ByteCount& a, const ByteCount& b, bool subtract) {
    // Digits line up only at a common scale: 1.5 - 0.25 becomes 150 - 25 at scale 2, giving 125,
    // or 1.25.
    const unsigned scale = std::max(a.scale_, b.scale_);
    const ByteCount left = a.withScale(scale);
    const ByteCount right = b.withScale(scale);
    // Subtracting is adding with the right sign flipped, but a zero on the right is kept from
    // turning negative.
    const bool rightNegative = right.negative_ != subtract && !right.digits_.empty();
    ByteCount result;
    result.scale_ = scale;
    // Equal signs add up. Otherwise the smaller magnitude is taken from the larger, whose sign
    // wins: 2 - 5 computes 5 - 2 and gives -3.
    if (left.negative_ == rightNegative) {
        result.digits_ = addMagnitudes(left.digits_, right.digits_);
        result.negative_ = left.negative_;
    } else if (compareMagnitudes(left.digits_, right.digits_) >= 0) {
        result.digits_ = subtractMagnitudes(left.digits_, right.digits_);
        result.negative_ = left.negative_;
    } else {
        result.digits_ = subtractMagnitudes(right.digits_, left.digits_);
        result.negative_ = rightNegative;
    }
    // -5 + 5 arrives here empty but marked negative; left so, it would compare as less than zero.
    if (result.digits_.empty()) result.negative_ = false;
    return result;
}

ByteCount ByteCount::operator*(unsigned long factor) const {
    ByteCount result = *this;
    result.digits_ = multiplyMagnitude(digits_, factor);
    if (result.digits_.empty()) result.negative_ = false;
    return result;
}

ByteCount ByteCount::operator+(const ByteCount& other) const { return sum(*this, other, false); }

ByteCount ByteCount::operator-(const ByteCount& other) const { return sum(*this, other, true); }

// Comparing by the difference makes scales irrelevant: 1.0 and 1 differ by zero, so neither is
// less.
bool operator<(const ByteCount& a, const ByteCount& b) { return (a - b).isNegative(); }

std::string ByteCount::text(char separator) const {
    const std::string magnitude = scaledDecimalText(digits_, scale_, separator);
    return negative_ ? "-" + magnitude : magnitude;
}

ByteCount largestExactByteCount() { return ByteCount(std::to_string(INT64_MAX), 0); }

ByteCount readSize(std::string_view text, char separator) {
    // Empty text skips this test and the next, and is left to readNumberAndUnit.
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        if (text.front() == '-') throw SizeError(quoted(text) + " is negative");
        rejectNumber(text, separator);
    }
    if (!text.empty() && std::isalpha(static_cast<unsigned char>(text.front()))) {
        if (const auto medium = mediumNamed(text)) return *medium;
        throw SizeError(quoted(text) + " is not a medium known here: " + mediaList());
    }
    const ByteCount bytes = readNumberAndUnit(text, separator);
    // The limit itself is accepted: 9000000 TB is 9 * 10^18 bytes and passes, 10000000 TB is 10^19
    // and fails. Fractions of a byte are not refused here.
    if (largestExactByteCount() < bytes) {
        throw SizeError(quoted(text) + " is " + bytes.text(separator) +
                        " bytes, more than the disk-space field holds exactly (" +
                        largestExactByteCount().text(separator) + " bytes)");
    }
    return bytes;
}

// Built from kMedia in table order, so a medium added there also appears in the error messages.
std::string mediaList() {
    std::string list;
    for (const Medium& medium : kMedia) {
        if (!list.empty()) list += ", ";
        list += std::string(medium.name) + " " + std::to_string(medium.bytes);
    }
    return list;
}

}  // namespace quovara::plan
