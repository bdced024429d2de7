#include "field_set.h"

#include "number_text.h"

namespace quovara {
namespace {

size_t indexOf(Field field) { return static_cast<size_t>(field); }
size_t indexOf(Option option) { return static_cast<size_t>(option); }

// Reads a field, filling nothing: the fill step has already run.
Extended readField(const FieldHolder& fields, Field field) {
    return readNumber(fields.text(field));
}

const Extended kOne = Extended::fromInt64(1);
const Extended k8 = Extended::fromInt64(8);
const Extended k60 = Extended::fromInt64(60);
const Extended k100 = Extended::fromInt64(100);
const Extended k1024 = Extended::fromInt64(1024);
const Extended k3600 = Extended::fromInt64(3600);

Extended spaceInKbit(Extended value, ByteType unit) {
    switch (unit) {
        case Megabyte:
            return (value * k1024) * k8;
        case Kilobyte:
            return value * k8;
        default:
            return (value / k1024) * k8;
    }
}

}  // namespace

FieldRecord::FieldRecord() {
    for (Field field : kAllFields) texts_[indexOf(field)] = defaultText(field);
}

const std::string& FieldRecord::text(Field field) const { return texts_[indexOf(field)]; }

void FieldRecord::setText(Field field, const std::string& text) { texts_[indexOf(field)] = text; }

bool FieldRecord::option(Option option) const { return options_[indexOf(option)]; }

void FieldRecord::setOption(Option option, bool on) { options_[indexOf(option)] = on; }

WorkingQuantities RunPreamble(FieldHolder& fields) {
    // 1. Fill: every empty field becomes "0" before any is read.
    for (Field field : {Field::EditMb, Field::EditLyd, Field::EditHour, Field::EditMin,
                        Field::EditSek, Field::EditVideo, Field::EditAdd}) {
        if (fields.text(field).empty()) fields.setText(field, "0");
    }

    // 2. Read and derive, each product formed as soon as its field is read,
    // so that an arithmetic failure and a conversion error come in the same
    // order on every holder.
    WorkingQuantities q;
    const Extended hourSeconds = readField(fields, Field::EditHour) * k3600;
    const Extended minuteSeconds = readField(fields, Field::EditMin) * k60;
    q.TotalSeconds = (hourSeconds + minuteSeconds) + readField(fields, Field::EditSek);
    q.SpaceKbit = spaceInKbit(readField(fields, Field::EditMb), fields.byteType());
    q.SoundRate = readField(fields, Field::EditLyd);
    q.VideoRate = readField(fields, Field::EditVideo);
    q.AddFactor = (readField(fields, Field::EditAdd) / k100) + kOne;
    return q;
}

}  // namespace quovara
