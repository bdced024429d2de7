// Field sets shared by the command benchmarks.
#pragma once

#include "field_set.h"

namespace quovara {

// Unrounded texts as a command with rounding off leaves them, so that Round
// all has work in every field.
inline FieldRecord fractionalFields() {
    FieldRecord fields;
    fields.setText(Field::EditHour, "1.25");
    fields.setText(Field::EditMin, "29.5");
    fields.setText(Field::EditSek, "12.75");
    fields.setText(Field::EditMb, "684.228515625");
    fields.setText(Field::EditLyd, "76.0740740740741");
    fields.setText(Field::EditVideo, "858.074074074074");
    fields.setText(Field::EditAdd, "2.5");
    return fields;
}

}  // namespace quovara
