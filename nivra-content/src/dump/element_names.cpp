/*
 * Gives both dump formats their element names, text widths and nesting limit. An id without a
 * catalogue definition is named "?", so a dump doesn't fail on it.
 */
#include "element_names.h"

#include <fmt/format.h>

#include "parser_nivra/catalogue/element_definition.h"
#include "render_core/renders/render_error.h"

namespace nivra::dump_text {

std::string_view block_name(std::uint16_t id) noexcept {
    const ElementDefinition* definition = block_definition(id);
    return definition != nullptr ? definition->name : "?";
}

std::string_view property_name(std::uint16_t id) noexcept {
    const ElementDefinition* definition = property_definition(id);
    return definition != nullptr ? definition->name : "?";
}

std::size_t code_points(std::string_view text) noexcept {
    std::size_t count = 0;
    for (const char c : text) {
        // Skips UTF-8 continuation bytes (10xxxxxx): "é" is C3 A9 and counts once.
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            ++count;
        }
    }
    return count;
}

void check_depth(std::size_t depth) {
    // A depth equal to the limit still passes.
    if (depth > renderer::max_nesting_depth) {
        throw RenderError(
            fmt::format("Nesting depth exceeds {} levels.", renderer::max_nesting_depth));
    }
}

}  // namespace nivra::dump_text
