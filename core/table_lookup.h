// Finding an entry of a constant table by one of its members: the one rule
// for every table of names (commands, options, units, media, containers,
// codecs, encoders) that maps a name to a value or back.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace quovara {

// The first entry of `table` whose `member` equals `value`; nullptr when none.
template <typename Table, typename Member, typename Value>
auto entryWith(const Table& table, Member member, const Value& value) -> const
    typename Table::value_type* {
    const auto it = std::ranges::find(table, value, member);
    return it == std::ranges::end(table) ? nullptr : &*it;
}

// The entry whose `name` is `name`, for tables of entries with a `name` member.
template <typename Table>
auto entryNamed(const Table& table, std::string_view name) -> const typename Table::value_type* {
    return entryWith(table, &Table::value_type::name, name);
}

// One row of a table that names values: a command, a unit, an encoder ...
template <typename Value>
struct NamedValue {
    std::string_view name;
    Value value;
};

// The value that `name` names in `table`; none for a name it lacks.
template <typename Value, std::size_t N>
std::optional<Value> valueNamed(const std::array<NamedValue<Value>, N>& table,
                                std::string_view name) {
    const NamedValue<Value>* entry = entryNamed(table, name);
    if (entry == nullptr) return std::nullopt;
    return entry->value;
}

// The first name of `value` in `table`; empty when it has none.
template <typename Value, std::size_t N>
std::string_view nameOfValue(const std::array<NamedValue<Value>, N>& table, const Value& value) {
    const NamedValue<Value>* entry = entryWith(table, &NamedValue<Value>::value, value);
    return entry == nullptr ? std::string_view() : entry->name;
}

// The names of every entry of `table` in order, joined by ", ": for help and
// messages, e.g. "aac, mp3, ac3, opus".
template <typename Table>
std::string nameList(const Table& table) {
    std::string list;
    for (const auto& entry : table) {
        if (!list.empty()) list += ", ";
        list += entry.name;
    }
    return list;
}

}  // namespace quovara
