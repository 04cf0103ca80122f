#pragma once

// The state of the markup parse loop, which is also the state the collector keeps for each
// open container. Alternatives are in tag order (0 Default to 14 Table Row Auto Entry).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "content/data/types/value.h"
#include "parser_nivra/catalogue/element_name_table.h"

namespace nivra {

// The block identifiers a table-like container uses: itself, its rows and its entries.
struct TableIds {
    std::uint16_t container;
    std::uint16_t row;
    std::uint16_t entry;

    bool operator==(const TableIds&) const = default;
};

namespace table_ids {
inline constexpr TableIds table{7, 8, 9};
inline constexpr TableIds heading{10, 11, 12};
inline constexpr TableIds standalone_heading{13, 11, 12};
}  // namespace table_ids

// The element whose opening is being read.
struct PendingElement {
    ElementNameEntry entry;
    // As written, case kept.
    std::string name;
    // Empty until the first value is stored; starts with the preset value for indent levels
    // and colour names. Completing the element moves the values into a list of its own; this
    // one keeps its buffer from element to element.
    std::vector<Value> attributes;
    // Set when an attribute was reported as unexpected or invalid.
    bool error = false;

    bool operator==(const PendingElement&) const = default;
};

namespace parse_state {

struct Default {
    bool operator==(const Default&) const = default;
};
// The element itself is the parse context's pending element: so every state is two plain
// words, copied with every token and kept with every open container.
struct Element {
    bool operator==(const Element&) const = default;
};
struct Html {
    bool operator==(const Html&) const = default;
};
struct List {
    bool operator==(const List&) const = default;
};
struct ImplicitListEntry {
    bool operator==(const ImplicitListEntry&) const = default;
};
struct Metadata {
    bool operator==(const Metadata&) const = default;
};
struct PostMetadata {
    bool operator==(const PostMetadata&) const = default;
};
struct Start {
    bool operator==(const Start&) const = default;
};
// The table states point at one of the three constant triples of `table_ids`.
struct Table {
    const TableIds* ids;
    bool operator==(const Table&) const = default;
};
struct ExplicitTableEntry {
    const TableIds* ids;
    bool operator==(const ExplicitTableEntry&) const = default;
};
struct TableHeadingStandalone {
    const TableIds* ids;
    bool operator==(const TableHeadingStandalone&) const = default;
};
struct ImplicitTableEntry {
    const TableIds* ids;
    bool operator==(const ImplicitTableEntry&) const = default;
};
struct TablePostHeading {
    const TableIds* ids;
    bool operator==(const TablePostHeading&) const = default;
};
struct TableRow {
    const TableIds* ids;
    bool operator==(const TableRow&) const = default;
};
struct TableRowAutoEntry {
    const TableIds* ids;
    bool operator==(const TableRowAutoEntry&) const = default;
};

}  // namespace parse_state

using ParseState =
    std::variant<parse_state::Default, parse_state::Element, parse_state::Html, parse_state::List,
                 parse_state::ImplicitListEntry, parse_state::Metadata, parse_state::PostMetadata,
                 parse_state::Start, parse_state::Table, parse_state::ExplicitTableEntry,
                 parse_state::TableHeadingStandalone, parse_state::ImplicitTableEntry,
                 parse_state::TablePostHeading, parse_state::TableRow,
                 parse_state::TableRowAutoEntry>;

static_assert(std::is_trivially_copyable_v<ParseState>);

// The tag of each alternative, for switching on a state.
enum class StateTag : std::uint8_t {
    Default = 0,
    Element = 1,
    Html = 2,
    List = 3,
    ImplicitListEntry = 4,
    Metadata = 5,
    PostMetadata = 6,
    Start = 7,
    Table = 8,
    ExplicitTableEntry = 9,
    TableHeadingStandalone = 10,
    ImplicitTableEntry = 11,
    TablePostHeading = 12,
    TableRow = 13,
    TableRowAutoEntry = 14,
};

namespace parse_state {

inline StateTag tag(const ParseState& state) noexcept {
    return static_cast<StateTag>(state.index());
}

// The name that error messages show: "Default", "Implicit List Entry", ...
std::string_view name(const ParseState& state) noexcept;

// The triple of a table state (tags 8 to 14); null for every other state. Inline: the parse
// loop asks it for every token.
inline const TableIds* table_ids_of(const ParseState& state) noexcept {
    return std::visit(
        [](const auto& s) -> const TableIds* {
            if constexpr (requires { s.ids; }) {
                return s.ids;
            } else {
                return nullptr;
            }
        },
        state);
}

}  // namespace parse_state

}  // namespace nivra
