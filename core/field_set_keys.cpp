#include "field_set_keys.h"

#include "number_text.h"

namespace quovara {
namespace {

// The three kinds of value as text.
struct StoredText {
    std::string operator()(const std::string& text) const { return text; }
    std::string operator()(ByteType unit) const { return writeInteger(unit); }
    std::string operator()(bool on) const { return on ? "1" : "0"; }
};

}  // namespace

std::string storedValue(const FieldHolder& fields, const FieldSetKey& entry) {
    return visitFieldSetValue(fields, entry, StoredText{});
}

}  // namespace quovara
