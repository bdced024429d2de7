// Finding an entry of a constant table by one of its members: the one rule
// for every table of names (commands, options, units, media, containers,
// codecs, encoders) that maps a name to a value or back.
#pragma once

#include <algorithm>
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

}  // namespace quovara
