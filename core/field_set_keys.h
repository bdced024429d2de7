// The names the field set's values go by outside the program: the keys of
// the settings file, which quovara-cli's field-set output (Key=value lines
// and JSON) uses as well, so that a script reads both alike.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "field_set.h"

namespace quovara {

// One value of the field set under its key: a field's text, the disk-space
// unit (ByteType's number), or an option (on or off).
struct FieldSetKey {
    enum class Kind { Text, Unit, Option };

    std::string_view key;
    Kind kind;
    Field field = Field::EditHour;     // for Kind::Text
    Option option = Option::ChkRound;  // for Kind::Option
};

// In the order the settings file stores them. The window's position is not
// part of the field set and has no key here.
inline constexpr std::array<FieldSetKey, 11> kFieldSetKeys = {{
    {"Hours", FieldSetKey::Kind::Text, Field::EditHour},
    {"Minutes", FieldSetKey::Kind::Text, Field::EditMin},
    {"Seconds", FieldSetKey::Kind::Text, Field::EditSek},
    {"Megabyte", FieldSetKey::Kind::Text, Field::EditMb},
    {"Sound", FieldSetKey::Kind::Text, Field::EditLyd},
    {"Video", FieldSetKey::Kind::Text, Field::EditVideo},
    {"ByteType", FieldSetKey::Kind::Unit},
    {"AlwaysOnTop", FieldSetKey::Kind::Option, {}, Option::ChkTop},
    {"Add", FieldSetKey::Kind::Option, {}, Option::ChkAdd},
    {"AddValue", FieldSetKey::Kind::Text, Field::EditAdd},
    {"Round", FieldSetKey::Kind::Option, {}, Option::ChkRound},
}};

// Whether the entry is the window's stay-on-top switch, which belongs to the
// window rather than to a calculation.
constexpr bool isWindowOption(const FieldSetKey& entry) {
    return entry.kind == FieldSetKey::Kind::Option && entry.option == Option::ChkTop;
}

// Calls `visit` with the entry's value in `fields`: the field's text
// (std::string), the unit (ByteType) or the option (bool), and returns what
// it returns.
template <typename Visit>
auto visitFieldSetValue(const FieldHolder& fields, const FieldSetKey& entry, Visit&& visit) {
    switch (entry.kind) {
        case FieldSetKey::Kind::Text:
            return visit(fields.text(entry.field));
        case FieldSetKey::Kind::Unit:
            return visit(fields.byteType());
        case FieldSetKey::Kind::Option:
            break;
    }
    return visit(fields.option(entry.option));
}

// The entry's value as a Key=value line holds it, in the settings file and in
// quovara-cli's field set: the field's text, the unit's number (0 megabyte,
// 1 kilobyte, 2 byte), "1" or "0" for an option.
std::string storedValue(const FieldHolder& fields, const FieldSetKey& entry);

}  // namespace quovara
