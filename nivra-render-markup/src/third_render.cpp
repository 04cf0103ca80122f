/*
 * Assembles the renderers of the third writer and runs documents through them. Block and property
 * renderers are stored in vectors under the element's id, and content renderers in fields of the
 * same RenderSet. The finished set becomes a lookup that is built once and then shared by the
 * calls that do not bring their own. Rendering itself is a single walk over the document's
 * children that appends to one string.
 */
#include "render_markup/third_render.h"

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

// Pairs a property id, used as an index into the renderer vector, with the name to write. The view
// points at a string literal, and the renderer gets its own std::string copy.
struct NamedProperty {
    std::uint16_t id;
    std::string_view name;
};

// The elements written as their name and their values.
constexpr NamedProperty named_properties[] = {
    {property_id::bold, "bold"},
    {property_id::caution, "caution"},
    {property_id::code, "code"},
    {property_id::dim, "dim"},
    {property_id::font_name, "font-name"},
    {property_id::font_size, "font-size"},
    {property_id::highlight, "hl"},
    {property_id::important, "important"},
    {property_id::italic, "i"},
    {property_id::monospace, "m"},
    {property_id::note, "note"},
    {property_id::small, "small"},
    {property_id::strikethrough, "strike"},
    {property_id::subscript, "sub"},
    {property_id::superscript, "sup"},
    {property_id::underline, "_"},
    {property_id::variable, "v"},
    {property_id::warning, "warning"},
    {property_id::tag, "tag"},
    {property_id::background, "background"},
    {property_id::badge, "badge"},
    {property_id::color, "color"},
    {property_id::email, "email"},
    {property_id::link, "link"},
    {property_id::telephone, "tel"},
};

// The name is written as it stands behind "<", so "*" yields "<*>" for a list without values.
std::unique_ptr<BlockRenderer> named_third_block(std::string_view name) {
    return std::make_unique<third::RenderActualBlock>(std::string(name));
}

// Assigns by index and does not grow the vector, so it must already reach past the highest id used
// here; third_set gets it from empty_set for that reason.
void set_block_renderers(std::vector<std::unique_ptr<BlockRenderer>>& blocks) {
    blocks[block_id::block] = named_third_block("block");
    blocks[block_id::block_quote] = named_third_block("blockquote");
    blocks[block_id::bullet] = named_third_block("*");
    blocks[block_id::bullet_entry] = std::make_unique<third::RenderActualBulletEntry>();
    blocks[block_id::card] = named_third_block("card");
    blocks[block_id::codebox] = named_third_block("cb");
    blocks[block_id::indent] = std::make_unique<third::RenderActualIndent>();
    blocks[block_id::table] = named_third_block("table");
    blocks[block_id::table_row] = std::make_unique<third::RenderActualTableRow>();
    blocks[block_id::table_entry] = std::make_unique<third::RenderActualTableEntry>();
    blocks[block_id::table_heading] = std::make_unique<third::RenderActualTableHeading>();
    blocks[block_id::table_heading_row] = std::make_unique<third::RenderActualTableHeadingRow>();
    blocks[block_id::table_heading_entry] =
        std::make_unique<third::RenderActualTableHeadingEntry>();
    // A heading outside a table is written as a table of its own, so it shares the element name
    // with block_id::table. The heading part inside a table has a separate renderer above.
    blocks[block_id::standalone_heading] = named_third_block("table");
}

// Fills in the plain name-and-values elements first, then the ids that need a form of their own.
// The two groups do not overlap; an id added to both would silently keep the later renderer. As
// with the blocks, the vector must already be large enough.
void set_property_renderers(std::vector<std::unique_ptr<PropertyRenderer>>& properties) {
    for (const NamedProperty& property : named_properties) {
        properties[property.id] =
            std::make_unique<third::RenderActualProperty>(std::string(property.name));
    }
    // Writes the name alone and drops the element's values.
    properties[property_id::address] =
        std::make_unique<third::RenderActualPropertyNoAttributes>("address");
    properties[property_id::coordinates] = RenderNoopProperty::new_core();
    properties[property_id::document] = std::make_unique<third::RenderActualDocLink>();
    // The three document properties share the element name "link" and differ in the target. The
    // prefix stands for the part of a link that the value fills: a filter value abc becomes
    // "?q=abc", a select value abc becomes "#abc".
    properties[property_id::document_filter] =
        std::make_unique<third::RenderActualDocLinkPartial>("?q=");
    properties[property_id::document_select] =
        std::make_unique<third::RenderActualDocLinkPartial>("#");
    properties[property_id::fixed] = RenderNoopProperty::new_core();
}

RenderSet third_set() {
    // Has to come before the two fill functions, which index into the vectors it creates.
    RenderSet set = renderer_lookup::empty_set();
    set_block_renderers(set.blocks);
    set_property_renderers(set.properties);
    set.check = std::make_unique<third::RenderCheckCode>();
    set.divider_line = std::make_unique<third::RenderDividerText>();
    set.heading = std::make_unique<RenderHeadingLine>();
    set.html = std::make_unique<third::RenderHtmlSpelled>();
    set.image = std::make_unique<RenderImageElement>();
    set.invalid_property = default_invalid_property_renderer();
    set.line_break = std::make_unique<RenderLineBreak>();
    set.section = std::make_unique<third::RenderSectionPlain>();
    // Without a metadata element name, the tag line is written as plain "@ " even in the middle of
    // a line.
    set.tagline = std::make_unique<RenderTaglineLine>();
    set.text = std::make_unique<RenderEscapedText>();
    return set;
}

}  // namespace

const RendererLookup& create_third_lookup() {
    // A function-local static is initialised on the first call, once even when several threads
    // arrive together, and lives until the program ends. The returned reference may therefore be
    // kept.
    static const RendererLookup lookup = renderer_lookup::build(third_set(), {}, {});
    return lookup;
}

// Takes the lookup from the caller, so a customised one can be used; it only has to outlive this
// call.
std::string render_third(const RendererLookup& lookup, const Document& document) {
    std::string out;
    // Only saves reallocations; the string still grows if the hint is too small.
    out.reserve(render_objects::output_size_hint(document.children));
    RenderState(lookup).render_elements(document.children, out);
    return out;
}

std::string render_third(const Document& document) {
    return render_third(create_third_lookup(), document);
}

}  // namespace nivra::nivra_render_markup
