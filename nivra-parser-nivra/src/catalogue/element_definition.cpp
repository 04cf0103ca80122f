/*
 * Holds the vocabulary of the markup language as two constant tables, one for blocks and one for
 * properties, and answers lookups by numeric id. An id doubles as the row's index, so a lookup is
 * one bounds check and one array access. The tables live as long as the program and never change,
 * so the spans and pointers handed out stay valid and can be read from several threads. The text
 * functions below turn a definition and its enum fields into debug output.
 */
#include "parser_nivra/catalogue/element_definition.h"

#include <array>

#include <fmt/format.h>

#include "content/data/types/element_ids.h"

namespace nivra {
namespace {

using enum AttributeRequirement;
using enum ContainerKind;
using VK = ValueKind;

// Row order is a rule: each `id` must equal the row's position, because `block_definition` indexes
// with it and never compares the field. The triples in `table_ids` repeat these numbers, {7, 8,
// 9}, {10, 11, 12} and {13, 11, 12}, so renumbering a table row here means changing them as well.
// A standalone heading shares rows 11 and 12 with the ordinary table heading. Surplus rows fail to
// compile, but too few leave zeroed entries at the end.
constexpr std::array<ElementDefinition, block_id::count> blocks{{
    {"block", 0, Optional, VK::String, Plain},
    {"block-quote", 1, Optional, VK::Color, Plain},
    {"bullet", 2, Optional, VK::Bullet, List},
    {"bullet-entry", 3, None, VK::Boolean, Plain},
    {"card", 4, Optional, VK::Color, Plain},
    {"codebox", 5, Optional, VK::Color, Plain},
    {"indent", 6, Optional, VK::Integer, Plain},
    {"table", 7, Optional, VK::LayoutOrColor, Table},
    {"table-row", 8, None, VK::Boolean, List},
    {"table-entry", 9, None, VK::Boolean, Plain},
    {"table-heading", 10, Optional, VK::InverseOrColor, TableHeading},
    {"table-heading-row", 11, None, VK::Boolean, List},
    {"table-heading-entry", 12, None, VK::Boolean, Plain},
    {"standalone-heading", 13, Optional, VK::InverseOrColor, Table},
}};

// These ids count from 0 again, separately from the blocks: 4 is "font-name" here and "card"
// above, so an id means something only together with its table. Position must equal `id` here too.
// Rows with requirement `None` all carry `Boolean`, though `read_attribute` gives no value for an
// element that takes no attribute.
constexpr std::array<ElementDefinition, property_id::count> properties{{
    {"bold", 0, None, VK::Boolean, Plain},
    {"caution", 1, None, VK::Boolean, Plain},
    {"code", 2, None, VK::Boolean, Plain},
    {"dim", 3, None, VK::Boolean, Plain},
    {"font-name", 4, Required, VK::String, Plain},
    {"font-size", 5, Required, VK::String, Plain},
    {"highlight", 6, None, VK::Boolean, Plain},
    {"important", 7, None, VK::Boolean, Plain},
    {"italic", 8, None, VK::Boolean, Plain},
    {"monospace", 9, None, VK::Boolean, Plain},
    {"note", 10, None, VK::Boolean, Plain},
    {"small", 11, None, VK::Boolean, Plain},
    {"strikethrough", 12, None, VK::Boolean, Plain},
    {"subscript", 13, None, VK::Boolean, Plain},
    {"superscript", 14, None, VK::Boolean, Plain},
    {"underline", 15, None, VK::Boolean, Plain},
    {"variable", 16, None, VK::Boolean, Plain},
    {"warning", 17, None, VK::Boolean, Plain},
    {"tag", 18, None, VK::Boolean, Plain},
    {"background", 19, Required, VK::Color, Plain},
    {"badge", 20, Required, VK::Color, Plain},
    {"color", 21, Required, VK::Color, Plain},
    {"address", 22, OptionalOrContent, VK::String, Plain},
    {"coordinates", 23, OptionalOrContent, VK::String, Plain},
    {"document", 24, OptionalOrContent, VK::DocLink, Plain},
    {"document?", 25, OptionalOrContent, VK::String, Plain},
    {"document#", 26, OptionalOrContent, VK::String, Plain},
    {"email", 27, OptionalOrContent, VK::String, Plain},
    {"link", 28, OptionalOrContent, VK::String, Plain},
    {"telephone", 29, OptionalOrContent, VK::String, Plain},
    {"fixed", 30, None, VK::Boolean, Plain},
}};

}  // namespace

// A view of the static table, not a copy; element `i` is the definition with id `i`.
std::span<const ElementDefinition> block_definitions() noexcept {
    return blocks;
}

std::span<const ElementDefinition> property_definitions() noexcept {
    return properties;
}

// Null for an id past the table, so callers must check. The id is unsigned and needs no lower
// bound: 7 gives "table", while `block_id::count` itself is the first to give null.
const ElementDefinition* block_definition(std::uint16_t id) noexcept {
    return id < blocks.size() ? &blocks[id] : nullptr;
}

// A block id passed here by mistake usually finds some other element instead of null: 7 gives
// "important", not "table".
const ElementDefinition* property_definition(std::uint16_t id) noexcept {
    return id < properties.size() ? &properties[id] : nullptr;
}

std::string_view to_string(AttributeRequirement requirement) noexcept {
    switch (requirement) {
        case None:
            return "None";
        case Required:
            return "Required";
        case OptionalOrContent:
            return "OptionalOrContent";
        case Optional:
            return "Optional";
    }
    // Reached only by a value that matches no enumerator, such as one cast from a stray number.
    // Without a `default` label, compilers can warn when a new enumerator has no case.
    return "?";
}

std::string_view to_string(ValueKind kind) noexcept {
    switch (kind) {
        case VK::Boolean:
            return "Boolean";
        case VK::Color:
            return "Color";
        case VK::Integer:
            return "Integer";
        case VK::String:
            return "String";
        case VK::Bullet:
            return "Bullet";
        case VK::DocLink:
            return "DocLink";
        case VK::InverseOrColor:
            return "InverseOrColor";
        case VK::LayoutOrColor:
            return "LayoutOrColor";
    }
    return "?";
}

std::string_view to_string(ContainerKind kind) noexcept {
    switch (kind) {
        case Plain:
            return "Plain";
        case List:
            return "List";
        case Table:
            return "Table";
        case TableHeading:
            return "TableHeading";
    }
    return "?";
}

// Appends to `out` and keeps what is already there, as do the overloads below, so pieces can be
// written one after another.
void write_debug(std::string& out, AttributeRequirement requirement) {
    out += to_string(requirement);
}

void write_debug(std::string& out, ValueKind kind) {
    out += to_string(kind);
}

void write_debug(std::string& out, ContainerKind kind) {
    out += to_string(kind);
}

// Doubled braces print as single ones. Block 7 comes out as: ElementDefinition { name: "table",
// id: 7, requirement: Optional, value_kind: LayoutOrColor, container_kind: Table }. The name is
// written without escaping.
void write_debug(std::string& out, const ElementDefinition& definition) {
    fmt::format_to(std::back_inserter(out),
                   "ElementDefinition {{ name: \"{}\", id: {}, requirement: {}, value_kind: {}, "
                   "container_kind: {} }}",
                   definition.name, definition.id, to_string(definition.requirement),
                   to_string(definition.value_kind), to_string(definition.container_kind));
}

}  // namespace nivra
