/*
 * Searches the layout table for callers. The ControlFor overloads each hand FirstControl a test on
 * one optional column and get a reference into kControls itself, while NextInTabOrder walks the
 * sorted pointers of TabOrder and lets the caller's predicate decide where to stop.
 */
#include "layout.h"

#include <cstddef>
#include <stdexcept>

namespace quovara::form {

namespace {

template <typename Matches>
const Control& FirstControl(Matches matches) {
    for (const Control& control : kControls) {
        // An empty optional equals no value, so rows without that column are passed over.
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

const Control* NextInTabOrder(const Control* from, bool forward,
                              const std::function<bool(const Control&)>& takesFocus) {
    const auto order = TabOrder();
    const auto count = static_cast<std::ptrdiff_t>(order.size());
    // Without a control to start from, the walk starts just outside the order.
    std::ptrdiff_t at = forward ? -1 : count;
    for (std::ptrdiff_t i = 0; i < count; ++i) {
        // Compares addresses, so `from` must point into kControls; a copy would count as no
        // starting control.
        if (order[static_cast<std::size_t>(i)] == from) at = i;
    }
    const std::ptrdiff_t direction = forward ? 1 : -1;
    for (std::ptrdiff_t step = 1; step <= count; ++step) {
        // The remainder of a negative number is negative, hence the added count: with 20 stops,
        // going back from 0 gives -1, then 19.
        const auto next =
            static_cast<std::size_t>(((at + direction * step) % count + count) % count);
        if (takesFocus(*order[next])) return order[next];
    }
    return nullptr;
}

}  // namespace quovara::form
