#include "render_markup/third_render.h"

#include <array>
#include <memory>
#include <string_view>

#include "content/data/types.h"
#include "content/render_objects/output_size.h"
#include "markup_renderers.h"
#include "render_core/renders/render_element.h"
#include "render_core/renders/renderer.h"
#include "third_renderers.h"

namespace nivra::nivra_render_markup {
namespace {

// By property element identifier; the entries written in another form are set apart in
// `third_property`.
constexpr std::array<std::string_view, property_id::count> property_names{
    "bold", "caution", "code", "dim",        "font-name", "font-size", "hl",      "important",
    "i",    "m",       "note", "small",      "strike",    "sub",       "sup",     "_",
    "v",    "warning", "tag",  "background", "badge",     "color",     "address", "",
    "",     "",        "",     "email",      "link",      "tel",       "",
};

std::unique_ptr<PropertyRenderer> third_property(std::uint16_t id) {
    switch (id) {
        case property_id::address:
            return std::make_unique<third::RenderActualPropertyNoAttributes>("address");
        case property_id::coordinates:
        case property_id::fixed:
            return RenderNoopProperty::new_core();
        case property_id::document:
            return std::make_unique<third::RenderActualDocLink>();
        case property_id::document_filter:
            return std::make_unique<third::RenderActualDocLinkPartial>("?q=");
        case property_id::document_select:
            return std::make_unique<third::RenderActualDocLinkPartial>("#");
        default:
            return std::make_unique<third::RenderActualProperty>(std::string(property_names[id]));
    }
}

std::unique_ptr<BlockRenderer> named_block(std::string_view name) {
    return std::make_unique<third::RenderActualBlock>(std::string(name));
}

RenderSet third_set() {
    RenderSet set;
    set.name = "Default";
    set.blocks.reserve(block_id::count);
    set.blocks.push_back(named_block("block"));
    set.blocks.push_back(named_block("blockquote"));
    set.blocks.push_back(named_block("*"));
    set.blocks.push_back(std::make_unique<third::RenderActualBulletEntry>());
    set.blocks.push_back(named_block("card"));
    set.blocks.push_back(named_block("cb"));
    set.blocks.push_back(std::make_unique<third::RenderActualIndent>());
    set.blocks.push_back(named_block("table"));
    set.blocks.push_back(std::make_unique<third::RenderActualTableRow>());
    set.blocks.push_back(std::make_unique<third::RenderActualTableEntry>());
    set.blocks.push_back(std::make_unique<third::RenderActualTableHeading>());
    set.blocks.push_back(std::make_unique<third::RenderActualTableHeadingRow>());
    set.blocks.push_back(std::make_unique<third::RenderActualTableHeadingEntry>());
    set.blocks.push_back(named_block("table"));

    set.properties.reserve(property_id::count);
    for (std::uint16_t id = 0; id < property_id::count; ++id) {
        set.properties.push_back(third_property(id));
    }

    set.check = std::make_unique<third::RenderCheckCode>();
    set.divider_line = std::make_unique<third::RenderDividerText>();
    set.heading = std::make_unique<RenderHeadingLine>();
    set.html = std::make_unique<third::RenderHtmlSpelled>();
    set.image = std::make_unique<RenderImageElement>();
    set.invalid_property = default_invalid_property_renderer();
    set.line_break = std::make_unique<RenderLineBreak>();
    set.section = std::make_unique<third::RenderSectionPlain>();
    set.tagline = std::make_unique<RenderTaglineLine>();
    set.text = std::make_unique<RenderEscapedText>();
    return set;
}

}  // namespace

RendererLookup create_third_lookup() {
    return renderer_lookup::build(third_set(), {}, {});
}

std::string render_third(const RendererLookup& lookup, const Document& document) {
    std::string out;
    out.reserve(render_objects::output_size_hint(document.children));
    RenderState(lookup).render_elements(document.children, out);
    return out;
}

}  // namespace nivra::nivra_render_markup
