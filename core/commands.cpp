#include "commands.h"

#include <optional>

#include "errors.h"
#include "number_text.h"

namespace quovara {
namespace {

const Extended k8 = Extended::fromInt64(8);
const Extended k60 = Extended::fromInt64(60);
const Extended k1024 = Extended::fromInt64(1024);
const Extended k3600 = Extended::fromInt64(3600);

// The preamble, with the commands' answer to a field that is no number: one
// beep and nothing more.
std::optional<WorkingQuantities> preambleOrBeep(FieldHolder& fields) {
    try {
        return RunPreamble(fields);
    } catch (const EConvertError&) {
        fields.beep();
        return std::nullopt;
    }
}

std::string integerText(int64_t value) { return writeNumber(Extended::fromInt64(value)); }

// A result as the Round option wants it: the nearest integer (ties to even)
// or the value itself.
std::string resultText(Extended value, bool round) {
    return round ? integerText(value.roundToInt64()) : writeNumber(value);
}

Extended convertUnit(Extended value, ByteType from, ByteType to) {
    const int steps = static_cast<int>(to) - static_cast<int>(from);
    for (int i = 0; i < steps; ++i) value = value * k1024;
    for (int i = 0; i > steps; --i) value = value / k1024;
    return value;
}

}  // namespace

void FindVideoBitrate(FieldHolder& fields) {
    const auto q = preambleOrBeep(fields);
    if (!q) return;
    Extended x = q->SpaceKbit / q->TotalSeconds;
    x = x - q->SoundRate;
    // The percentage applies to the whole difference, after the subtraction.
    if (fields.option(Option::ChkAdd)) x = x * q->AddFactor;
    fields.setText(Field::EditVideo, resultText(x, fields.option(Option::ChkRound)));
}

void FindSoundBitrate(FieldHolder& fields) {
    const auto q = preambleOrBeep(fields);
    if (!q) return;
    Extended x = q->SpaceKbit / q->TotalSeconds;
    x = x - q->VideoRate;
    fields.setText(Field::EditLyd, resultText(x, fields.option(Option::ChkRound)));
}

void FindDiskSpace(FieldHolder& fields) {
    const auto q = preambleOrBeep(fields);
    if (!q) return;
    Extended megabytes = q->VideoRate + q->SoundRate;
    megabytes = megabytes * q->TotalSeconds;
    megabytes = megabytes / k8;
    megabytes = megabytes / k1024;
    const Extended inUnit = convertUnit(megabytes, Megabyte, fields.byteType());
    fields.setText(Field::EditMb, resultText(inUnit, fields.option(Option::ChkRound)));
}

void FindVideoLength(FieldHolder& fields) {
    const auto q = preambleOrBeep(fields);
    if (!q) return;
    const Extended length = q->SpaceKbit / (q->SoundRate + q->VideoRate);
    // All three parts are computed before anything is written. The length is
    // rounded to whole seconds first, so a length outside the 64-bit range
    // fails there. Minutes and hours are then taken from those whole seconds:
    // taken from the unrounded length, 3599.5 s would read 0:59:00 instead of
    // 1:00:00.
    const int64_t wholeSeconds = length.roundToInt64();
    const Extended roundedLength = Extended::fromInt64(wholeSeconds);
    const int64_t secondsPart = remainderOf(wholeSeconds, 60);
    const int64_t minutesPart = remainderOf((roundedLength / k60).floorToInt64(), 60);
    const int64_t hoursPart = (roundedLength / k3600).floorToInt64();
    fields.setText(Field::EditSek, integerText(secondsPart));
    fields.setText(Field::EditMin, integerText(minutesPart));
    fields.setText(Field::EditHour, integerText(hoursPart));
}

void SwitchUnit(FieldHolder& fields, ByteType target) {
    if (fields.text(Field::EditMb).empty()) fields.setText(Field::EditMb, "0");
    const ByteType current = fields.byteType();
    if (current != target) {
        const Extended value = readNumber(fields.text(Field::EditMb));
        const Extended converted = convertUnit(value, current, target);
        fields.setText(Field::EditMb, resultText(converted, fields.option(Option::ChkRound)));
    }
    fields.selectUnit(target);
}

void RoundAll(FieldHolder& fields) {
    for (Field field : kAllFields) {
        if (fields.text(field).empty()) fields.setText(field, "0");
    }
    // Each field is written before the next is read, so a failure leaves the
    // fields before it rounded.
    for (Field field : kAllFields) {
        Extended value;
        try {
            value = readNumber(fields.text(field));
        } catch (const EConvertError&) {
            fields.beep();
            return;
        }
        fields.setText(field, integerText(value.roundToInt64()));
    }
}

void ClearAll(FieldHolder& fields) {
    for (Field field : kAllFields) fields.setText(field, "");
}

}  // namespace quovara
