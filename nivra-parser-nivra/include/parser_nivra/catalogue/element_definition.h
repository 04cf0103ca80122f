#pragma once

// The static record of every element kind of the markup language: 14 blocks and 31 property
// elements, each numbered from 0 in its own range.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "content/data/types/debug_format.h"

namespace nivra {

enum class AttributeRequirement : std::uint8_t {
    None = 0,
    Required = 1,
    // The attribute may be left out; the element's content then stands for it.
    OptionalOrContent = 2,
    Optional = 3,
};

// How an attribute text becomes a `Value`.
enum class ValueKind : std::uint8_t {
    Boolean = 0,
    Color = 1,
    Integer = 2,
    String = 3,
    Bullet = 4,
    DocLink = 5,
    InverseOrColor = 6,
    LayoutOrColor = 7,
};

// For blocks opened by name: the parse state their content is read in.
enum class ContainerKind : std::uint8_t {
    Plain = 0,
    List = 1,
    Table = 2,
    TableHeading = 3,
};

struct ElementDefinition {
    std::string_view name;  // canonical
    std::uint16_t id;
    AttributeRequirement requirement;
    // Meaningless (Boolean) when the requirement is None.
    ValueKind value_kind;
    ContainerKind container_kind;

    bool operator==(const ElementDefinition&) const = default;
};

// Indexed by element identifier.
std::span<const ElementDefinition> block_definitions() noexcept;
std::span<const ElementDefinition> property_definitions() noexcept;
// Null for an identifier outside the catalogue.
const ElementDefinition* block_definition(std::uint16_t id) noexcept;
const ElementDefinition* property_definition(std::uint16_t id) noexcept;

std::string_view to_string(AttributeRequirement requirement) noexcept;
std::string_view to_string(ValueKind kind) noexcept;
std::string_view to_string(ContainerKind kind) noexcept;

void write_debug(std::string& out, AttributeRequirement requirement);
void write_debug(std::string& out, ValueKind kind);
void write_debug(std::string& out, ContainerKind kind);
void write_debug(std::string& out, const ElementDefinition& definition);

}  // namespace nivra

NIVRA_DEBUG_FORMATTER(nivra::AttributeRequirement);
NIVRA_DEBUG_FORMATTER(nivra::ValueKind);
NIVRA_DEBUG_FORMATTER(nivra::ContainerKind);
NIVRA_DEBUG_FORMATTER(nivra::ElementDefinition);
