#include "layout.h"

#include <stdexcept>

namespace quovara::form {

namespace {

template <typename Matches>
const Control& FirstControl(Matches matches) {
    for (const Control& control : kControls) {
        if (matches(control)) return control;
    }
    // Every field, option, unit and command has its control in the table.
    throw std::logic_error("the layout has no control for this part of the field set");
}

}  // namespace

const Control& ControlFor(Field field) {
    return FirstControl([field](const Control& c) { return c.field == field; });
}

const Control& ControlFor(Option option) {
    return FirstControl([option](const Control& c) { return c.option == option; });
}

const Control& ControlFor(ByteType unit) {
    return FirstControl([unit](const Control& c) { return c.unit == unit; });
}

const Control& ControlFor(Button button) {
    return FirstControl([button](const Control& c) { return c.button == button; });
}

}  // namespace quovara::form
