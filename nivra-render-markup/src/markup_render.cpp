#include "render_markup/markup_render.h"

#include <array>
#include <memory>
#include <string_view>

#include "content/data/types.h"
#include "content/render_objects/output_size.h"
#include "entry_closes.h"
#include "markup_renderers.h"
#include "markup_text.h"
#include "render_core/renders/render_element.h"
#include "render_core/renders/renderer.h"

namespace nivra::nivra_render_markup {
namespace {

struct PropertyNames {
    std::string_view full;
    std::string_view short_name;
};

// By property element identifier. The short set writes the colour element through its
// values instead of a name.
constexpr std::array<PropertyNames, property_id::count> property_names{{
    {"bold", "b"},
    {"caution", "caution"},
    {"code", "c"},
    {"dim", "d"},
    {"font-name", "font-name"},
    {"font-size", "font-size"},
    {"highlight", "hl"},
    {"important", "!"},
    {"italic", "i"},
    {"monospace", "m"},
    {"note", "n"},
    {"small", "s"},
    {"strike", "-"},
    {"subscript", "sub"},
    {"superscript", "sup"},
    {"underline", "_"},
    {"variable", "v"},
    {"warning", "!!"},
    {"tag", "@"},
    {"background", "on"},
    {"badge", "badge"},
    {"color", ""},
    {"address", "addr"},
    {"coordinates", "geo"},
    {"document", "doc"},
    {"document?", "doc?"},
    {"document#", "doc#"},
    {"email", "email"},
    {"link", "l"},
    {"telephone", "tel"},
    {"fixed", "fixed"},
}};

struct SetNames {
    NameSet set;
    std::string_view block;
    std::string_view block_quote;
    std::string_view bullet;
    std::string_view codebox;
    std::string_view indent;
    std::string_view table;
    std::string_view heading;
    std::string_view check;
    std::string_view divider_line;
    std::string_view metadata;
};

constexpr SetNames full_names{NameSet::Full, "block",        "blockquote", "bullet",
                              "codebox",     "indent",       "table",      "heading",
                              "checkbox",    "divider-line", "metadata"};
constexpr SetNames short_names{NameSet::Short, "{}",  "bq",  "*", "cb", "in", "t", "h",
                               "check",        "---", "meta"};

std::unique_ptr<BlockRenderer> named_block(std::string_view name, NameSet set) {
    return std::make_unique<RenderActualBlock>(std::string(name), set);
}

RenderSet build_set(const SetNames& names) {
    RenderSet set;
    set.name = "Default";
    set.blocks.reserve(block_id::count);
    set.blocks.push_back(named_block(names.block, names.set));
    set.blocks.push_back(named_block(names.block_quote, names.set));
    set.blocks.push_back(named_block(names.bullet, names.set));
    set.blocks.push_back(std::make_unique<RenderActualBulletEntry>());
    set.blocks.push_back(named_block("card", names.set));
    set.blocks.push_back(named_block(names.codebox, names.set));
    set.blocks.push_back(named_block(names.indent, names.set));
    set.blocks.push_back(named_block(names.table, names.set));
    set.blocks.push_back(std::make_unique<RenderActualTableRow>());
    set.blocks.push_back(std::make_unique<RenderActualTableEntry>());
    set.blocks.push_back(
        std::make_unique<RenderActualTableHeading>(std::string(names.heading), names.set));
    set.blocks.push_back(std::make_unique<RenderActualTableHeadingRow>());
    set.blocks.push_back(std::make_unique<RenderActualTableHeadingEntry>());
    set.blocks.push_back(named_block(names.heading, names.set));

    set.properties.reserve(property_id::count);
    for (std::uint16_t id = 0; id < property_id::count; ++id) {
        if (names.set == NameSet::Short && id == property_id::color) {
            set.properties.push_back(std::make_unique<RenderActualColor>());
            continue;
        }
        const PropertyNames& property = property_names[id];
        const std::string_view name =
            names.set == NameSet::Full ? property.full : property.short_name;
        set.properties.push_back(
            std::make_unique<RenderActualProperty>(std::string(name), names.set));
    }

    set.check = std::make_unique<RenderCheckElement>(std::string(names.check));
    set.divider_line = std::make_unique<RenderDividerElement>(std::string(names.divider_line));
    set.heading = std::make_unique<RenderHeadingLine>();
    set.html = std::make_unique<RenderHtmlBlock>();
    set.image = std::make_unique<RenderImageElement>();
    set.invalid_property = default_invalid_property_renderer();
    set.line_break = std::make_unique<RenderLineBreak>();
    set.section = std::make_unique<RenderSectionMetadata>(std::string(names.metadata));
    set.tagline = std::make_unique<RenderTaglineLine>(std::string(names.metadata));
    set.text = std::make_unique<RenderEscapedText>();
    return set;
}

std::string render_with_metadata(const RendererLookup& lookup, const Document& document,
                                 std::string_view metadata_element) {
    std::string out;
    out.reserve(render_objects::output_size_hint(document.children));
    markup_text::append_metadata_block(document.metadata, metadata_element, out);
    const std::optional<std::vector<Node>> rewritten =
        entry_closes::without_implicit_closes(document.children);
    RenderState(lookup).render_elements(rewritten ? *rewritten : document.children, out);
    return out;
}

}  // namespace

RendererLookup create_full_lookup() {
    return renderer_lookup::build(build_set(full_names), {}, {});
}

std::string render_full(const RendererLookup& lookup, const Document& document) {
    return render_with_metadata(lookup, document, full_names.metadata);
}

RendererLookup create_short_lookup() {
    return renderer_lookup::build(build_set(short_names), {}, {});
}

std::string render_short(const RendererLookup& lookup, const Document& document) {
    return render_with_metadata(lookup, document, short_names.metadata);
}

}  // namespace nivra::nivra_render_markup
