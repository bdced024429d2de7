/*
 * Turns a plan and the current fields into a request for planReserve and applies the byte counts
 * it returns to the disk-space field. Both entry points build the request through requestFor, add
 * what they alone know, and store their working in working.container as the last step.
 * planContainerReserve takes bytes off the space before a video bitrate is found; planWholeFile
 * needs the space and bitrate already found, so it runs afterwards and adds bytes. Lengths and
 * frame rates are handled as exact fractions of 64-bit integers, and input that cannot be used
 * becomes a PlanError with an exit status.
 */
#include "container_step.h"

#include <charconv>
#include <string_view>

#include "exit_status.h"
#include "number_text.h"
#include "option_reader.h"
#include "quoted.h"

namespace quovara::cli {
namespace {

constexpr int64_t kMicrosecondsPerSecond = 1'000'000;
// Digits a fraction may keep exactly in 64 bits beside its whole part.
constexpr std::size_t kMostDigits = 18;

// A plain decimal text: digits with at most one separator, as whole part and
// fraction digits. Empty when it is anything else.
struct Decimal {
    std::string whole;
    std::string fraction;
};

// Zeros that do not change the value are trimmed before the digits are counted: "007.50" gives
// whole "7" and fraction "5". ".5" and "5." pass with one part empty, while a lone separator, a
// sign, a blank or an exponent gives nullopt.
std::optional<Decimal> readDecimal(std::string_view text, char separator) {
    Decimal decimal;
    bool separatorSeen = false;
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            (separatorSeen ? decimal.fraction : decimal.whole) += c;
        } else if (c == separator && !separatorSeen) {
            separatorSeen = true;
        } else {
            return std::nullopt;
        }
    }
    if (decimal.whole.empty() && decimal.fraction.empty()) return std::nullopt;
    while (decimal.whole.size() > 1 && decimal.whole.front() == '0') decimal.whole.erase(0, 1);
    while (!decimal.fraction.empty() && decimal.fraction.back() == '0') decimal.fraction.pop_back();
    // At most 18 digits keep the joined digits below 10^18 and the denominator at 10^18 or less,
    // so both fit in int64_t.
    if (decimal.whole.size() + decimal.fraction.size() > kMostDigits) return std::nullopt;
    return decimal;
}

int64_t digitsValue(const std::string& digits) {
    int64_t value = 0;
    // Both parts of a decimal can be empty after trimming, as with ".0"; the value then stays 0.
    if (!digits.empty()) std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return value;
}

// The decimal as the fraction digits / 10^fraction digits.
Fraction fractionOf(const Decimal& decimal) {
    int64_t denominator = 1;
    // "1.25" becomes 125 / 100; the pair is not reduced.
    for (std::size_t i = 0; i < decimal.fraction.size(); ++i) denominator *= 10;
    return {digitsValue(decimal.whole + decimal.fraction), denominator};
}

// A length field's text in microseconds, rounded up: an empty text is 0 (as
// the Find commands read it); anything but a plain decimal is refused.
int64_t fieldMicroseconds(const FieldHolder& fields, Field field, int64_t unit) {
    const std::string& text = fields.text(field);
    if (text.empty()) return 0;
    const auto decimal = readDecimal(text, decimalSeparator());
    if (!decimal) {
        throw PlanError(kExitNotANumber, "--container: the length " + quoted(text) + " of " +
                                             std::string(optionNameOf(field)) +
                                             " is not a plain decimal number");
    }
    const Fraction value = fractionOf(*decimal);
    int64_t scaled = 0;
    if (__builtin_mul_overflow(value.numerator, unit, &scaled)) {
        throw PlanError(kExitArithmetic, "--container: the length is too long");
    }
    // A remainder adds one microsecond, so a part is not planned too short. 1.5 hours is 15 x
    // 3600000000 / 10 = 5400000000 exactly; 0.0000001 seconds is 1 x 1000000 / 10000000, which is
    // 0 with a remainder and becomes 1.
    return scaled / value.denominator + (scaled % value.denominator != 0 ? 1 : 0);
}

// Each part is rounded up on its own before the sum, so the total exceeds the exact length by less
// than 3 microseconds.
int64_t lengthMicroseconds(const FieldHolder& fields) {
    int64_t total = 0;
    const int64_t parts[] = {
        fieldMicroseconds(fields, Field::EditHour, 3600 * kMicrosecondsPerSecond),
        fieldMicroseconds(fields, Field::EditMin, 60 * kMicrosecondsPerSecond),
        fieldMicroseconds(fields, Field::EditSek, kMicrosecondsPerSecond)};
    for (int64_t part : parts) {
        if (__builtin_add_overflow(total, part, &total)) {
            throw PlanError(kExitArithmetic, "--container: the length is too long");
        }
    }
    return total;
}

// A whole number of bytes, as an exact byte count.
ByteCount byteCountOf(int64_t bytes) { return readSize(std::to_string(bytes) + " B", '.'); }

// The whole bytes of a byte count (its fraction dropped).
int64_t wholeBytesOf(const ByteCount& count) {
    // Asking for '.' whatever the locale lets the next line find the fraction: "1500.75" gives
    // 1500, and a text without '.' is taken whole.
    const std::string text = count.text('.');
    return digitsValue(text.substr(0, text.find('.')));
}

int64_t bitsPerSecondOf(std::string_view option, Extended kbit) {
    try {
        return bitsPerSecond(kbit);
    } catch (const EMathError& error) {
        throw PlanError(kExitArithmetic, std::string(option) + ": " + error.message());
    }
}

// The request for the model: container, margin, files, tracks.
PlanRequest requestFor(const Plan& plan, const FieldHolder& fields, PlanWorking& working,
                       ContainerWorking& container) {
    const char separator = decimalSeparator();
    // Needs plan.container to hold a name that containerNamed knows; neither is tested here.
    container.container = *containerNamed(*plan.container);
    container.margin = defaultMargin();
    if (plan.margin) {
        try {
            container.margin = readPercent(*plan.margin, separator);
        } catch (const PlanTextError& error) {
            throw PlanError(kExitNotANumber, "--margin: " + error.message());
        }
    }

    PlanRequest request;
    request.container = container.container;
    request.bFrames = plan.bFrames;
    request.margin = container.margin;
    std::optional<Fraction> rate;
    if (plan.fps) rate = readFrameRate(*plan.fps, separator);
    // With no files, the length fields stand for one unnamed file, whose frame rate can come from
    // nowhere but --fps.
    if (working.files.empty()) {
        request.files.push_back({"", lengthMicroseconds(fields), rate, true});
    } else {
        request.files = working.files;
        if (rate) {
            for (PlannedFile& file : request.files) file.frameRate = rate;
        }
    }

    // Each --track with its codec and sample rate; without --track, the
    // sound bitrate is one AAC track at 48 kHz.
    if (plan.tracks.empty()) {
        Extended sound;
        try {
            sound = readNumber(fields.text(Field::EditLyd));
        } catch (const EConvertError& error) {
            throw PlanError(kExitNotANumber, "--sound: " + error.message());
        }
        request.tracks.push_back({AudioCodec::Aac, 48000, bitsPerSecondOf("--sound", sound)});
    }
    for (std::size_t i = 0; i < plan.tracks.size(); ++i) {
        const TrackText track = readTrackText(plan.tracks[i]);
        // The text supplies codec and sample rate, but the bitrate is the one already read at the
        // same index. trackRates must therefore be filled beforehand, in the order of plan.tracks.
        request.tracks.push_back(
            {track.codec, track.sampleRate, bitsPerSecondOf("--track", working.trackRates[i])});
    }
    return request;
}

// mustLeaveRoom is true when the bytes come out of a given space and false when they are added to
// a found one.
PlanReserve reserveFor(const PlanRequest& request, bool mustLeaveRoom) {
    try {
        return planReserve(request, mustLeaveRoom);
    } catch (const ReserveError& error) {
        throw PlanError(kExitArithmetic, "--container: " + error.message());
    }
}

}  // namespace

Fraction readFrameRate(const std::string& text, char separator) {
    const std::size_t slash = text.find('/');
    const auto numerator = readDecimal(text.substr(0, slash), separator);
    std::optional<Decimal> denominator = Decimal{"1", ""};
    if (slash != std::string::npos) denominator = readDecimal(text.substr(slash + 1), separator);
    // readDecimal refuses '-', so this test must precede the general one for a negative rate to
    // get the more precise message.
    if (!text.empty() && text.front() == '-') {
        throw PlanError(kExitNotANumber,
                        "--fps: " + quoted(text) + " is no frame rate: it must be more than 0");
    }
    if (!numerator || !denominator) {
        throw PlanError(kExitNotANumber,
                        "--fps: " + quoted(text) + " is neither a number nor a fraction N/D");
    }
    const Fraction top = fractionOf(*numerator);
    const Fraction bottom = fractionOf(*denominator);
    Fraction rate;
    // Dividing two fractions by cross-multiplying keeps the rate exact: "23.976" is 23976/1000
    // over 1/1, giving 23976/1000, and "24000/1001" stays 24000/1001.
    if (__builtin_mul_overflow(top.numerator, bottom.denominator, &rate.numerator) ||
        __builtin_mul_overflow(top.denominator, bottom.numerator, &rate.denominator)) {
        throw PlanError(kExitNotANumber, "--fps: " + quoted(text) + " has too many digits");
    }
    // "0" and "24/0" parse as digits and are stopped here, by a zero numerator and a zero
    // denominator.
    if (rate.numerator <= 0 || rate.denominator <= 0) {
        throw PlanError(kExitNotANumber,
                        "--fps: " + quoted(text) + " is no frame rate: it must be more than 0");
    }
    return rate;
}

void planContainerReserve(const Plan& plan, FieldHolder& fields, PlanWorking& working) {
    ContainerWorking container;
    PlanRequest request = requestFor(plan, fields, working, container);
    SpaceWorking& space = *working.space;
    // The model gets whole bytes, but the subtraction below uses the exact count: with 5000.25
    // bytes and a reserve of 300 it plans for 5000 and leaves 4700.25. working.space must be set
    // before the call.
    request.bytes = wholeBytesOf(space.space);
    container.reserve = reserveFor(request, true);
    space.space = space.space - byteCountOf(container.reserve.total());
    fields.setText(Field::EditMb, space.space.text(decimalSeparator()));
    working.container = std::move(container);
}

void planWholeFile(const Plan& plan, FieldHolder& fields, PlanWorking& working) {
    ContainerWorking container;
    container.wholeFile = true;
    PlanRequest request = requestFor(plan, fields, working, container);
    // requestFor has filled in a margin; it is cleared in both the request and the working because
    // a found space has no target to keep a share of.
    request.margin = Percent{};
    container.margin = Percent{};
    const char separator = decimalSeparator();
    ByteCount found;
    try {
        // The field must already be in bytes, since the unit is added here and not taken from the
        // field set.
        found = readSize(fields.text(Field::EditMb) + " B", separator);
    } catch (const SizeError&) {
        throw PlanError(kExitArithmetic, "--container: the space found, " +
                                             quoted(fields.text(Field::EditMb)) +
                                             " bytes, is no exact byte count");
    }
    request.bytes = wholeBytesOf(found);
    // Find-space has read this field as a number by now. planContainerReserve leaves the rate
    // unset, as there it is still to be found.
    request.videoBitsPerSecond =
        bitsPerSecondOf("--video", readNumber(fields.text(Field::EditVideo)));
    container.reserve = reserveFor(request, false);
    fields.setText(Field::EditMb,
                   (found + byteCountOf(container.reserve.containerBytes)).text(separator));
    working.container = std::move(container);
}

}  // namespace quovara::cli
