// The parts of reading a media length that every system shares; running the
// probe program is in media_probe_<system>.cpp.
#include "media_length.h"

#include "extended.h"
#include "number_text.h"
#include "whole_numbers.h"

namespace quovara {
namespace {

constexpr int64_t kMicrosecondsPerMinute = 60 * kMicrosecondsPerSecond;
constexpr int64_t kMicrosecondsPerHour = 60 * kMicrosecondsPerMinute;

}  // namespace

// For example, 3723500000 microseconds give 1 hour, 2 minutes and 3.5 seconds.
LengthTexts SplitLength(int64_t microseconds) {
    const int64_t hours = microseconds / kMicrosecondsPerHour;
    const int64_t minutes = microseconds % kMicrosecondsPerHour / kMicrosecondsPerMinute;
    // Needs no hour remainder first, since an hour is a whole number of minutes.
    const int64_t secondsPart = microseconds % kMicrosecondsPerMinute;
    const Extended seconds =
        Extended::fromInt64(secondsPart) / Extended::fromInt64(kMicrosecondsPerSecond);
    return {writeNumber(Extended::fromInt64(hours)), writeNumber(Extended::fromInt64(minutes)),
            writeNumber(seconds)};
}

// Settled at compile time; it does not look for the program on disk.
bool HaveMediaProbe() {
#ifdef QUOVARA_MEDIA_PROBE_FROM_EXECUTABLE
    return true;
#else
    return false;
#endif
}

// Runs with the default timeout, and an exception from the probe call passes straight to the
// caller before anything is split.
LengthTexts ReadMediaLength(const std::string& file, const std::string& probe) {
    return SplitLength(ReadMediaMicroseconds(file, probe));
}

// Takes texts already split, so a failed read leaves the fields untouched when the caller reads
// first.
void WriteLengthFields(FieldHolder& fields, const LengthTexts& length) {
    fields.setText(Field::EditHour, length.hours);
    fields.setText(Field::EditMin, length.minutes);
    fields.setText(Field::EditSek, length.seconds);
}

}  // namespace quovara
