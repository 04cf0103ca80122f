#pragma once

// What the dump and the display text share: canonical element names looked up with bounds
// checks, code-point counts, and the depth guard of their walks.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace nivra::dump_text {

// The canonical name of a block or property element; "?" outside the catalogue.
std::string_view block_name(std::uint16_t id) noexcept;
std::string_view property_name(std::uint16_t id) noexcept;

// Characters, not bytes: every byte that does not continue a UTF-8 sequence counts one.
std::size_t code_points(std::string_view text) noexcept;

// Throws `RenderError` past the nesting depth that every walk of the renderers accepts.
void check_depth(std::size_t depth);

}  // namespace nivra::dump_text
