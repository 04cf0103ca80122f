/*
 * Writes a document as markup text with either the full or the short element names. `build_set`
 * turns a table of names into a set of renderers, and the two `create_` functions each keep one
 * lookup built from such a set. All rendering ends in `render_with_metadata`, which writes the
 * metadata block, leaves out the terminators that a list entry's end implies, and then walks the
 * elements. The lookup decides the element names, but the name of the leading metadata block comes
 * from the function called, so a lookup should be passed to the function of its own set.
 */
#include "render_markup/markup_render.h"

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

// One row for each property with a named renderer. An id without a row keeps whatever
// `renderer_lookup::empty_set` holds for it.
struct PropertyNames {
    std::uint16_t id;
    std::string_view full;
    std::string_view short_name;
};

// The short set writes the colour element through its values instead of a name.
constexpr PropertyNames property_names[] = {
    {property_id::bold, "bold", "b"},
    {property_id::caution, "caution", "caution"},
    {property_id::code, "code", "c"},
    {property_id::dim, "dim", "d"},
    {property_id::font_name, "font-name", "font-name"},
    {property_id::font_size, "font-size", "font-size"},
    {property_id::highlight, "highlight", "hl"},
    {property_id::important, "important", "!"},
    {property_id::italic, "italic", "i"},
    {property_id::monospace, "monospace", "m"},
    {property_id::note, "note", "n"},
    {property_id::small, "small", "s"},
    {property_id::strikethrough, "strike", "-"},
    {property_id::subscript, "subscript", "sub"},
    {property_id::superscript, "superscript", "sup"},
    {property_id::underline, "underline", "_"},
    {property_id::variable, "variable", "v"},
    {property_id::warning, "warning", "!!"},
    {property_id::tag, "tag", "@"},
    {property_id::background, "background", "on"},
    {property_id::badge, "badge", "badge"},
    {property_id::color, "color", ""},
    {property_id::address, "address", "addr"},
    {property_id::coordinates, "coordinates", "geo"},
    {property_id::document, "document", "doc"},
    {property_id::document_filter, "document?", "doc?"},
    {property_id::document_select, "document#", "doc#"},
    {property_id::email, "email", "email"},
    {property_id::link, "link", "l"},
    {property_id::telephone, "telephone", "tel"},
    {property_id::fixed, "fixed", "fixed"},
};

// Names that differ between the sets. `full_names` and `short_names` fill the fields by position,
// and nearly all are string views, so a field moved here but not there would swap names without a
// compile error.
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

// Copies the name into a string of the renderer's own and returns it as the base type that the set
// stores.
std::unique_ptr<BlockRenderer> named_block(std::string_view name, NameSet set) {
    return std::make_unique<RenderActualBlock>(std::string(name), set);
}

// Starts from the empty set and replaces entries by identifier. The set owns the renderers, so
// every call makes new ones.
RenderSet build_set(const SetNames& names) {
    RenderSet set = renderer_lookup::empty_set();
    set.blocks[block_id::block] = named_block(names.block, names.set);
    set.blocks[block_id::block_quote] = named_block(names.block_quote, names.set);
    set.blocks[block_id::bullet] = named_block(names.bullet, names.set);
    // Entries, rows and cells take neither a name nor a set, so they are built alike for both.
    set.blocks[block_id::bullet_entry] = std::make_unique<RenderActualBulletEntry>();
    set.blocks[block_id::card] = named_block("card", names.set);
    set.blocks[block_id::codebox] = named_block(names.codebox, names.set);
    set.blocks[block_id::indent] = named_block(names.indent, names.set);
    set.blocks[block_id::table] = named_block(names.table, names.set);
    set.blocks[block_id::table_row] = std::make_unique<RenderActualTableRow>();
    set.blocks[block_id::table_entry] = std::make_unique<RenderActualTableEntry>();
    // The heading name serves twice: here for the heading of a table and below for the standalone
    // heading block.
    set.blocks[block_id::table_heading] =
        std::make_unique<RenderActualTableHeading>(std::string(names.heading), names.set);
    set.blocks[block_id::table_heading_row] = std::make_unique<RenderActualTableHeadingRow>();
    set.blocks[block_id::table_heading_entry] = std::make_unique<RenderActualTableHeadingEntry>();
    set.blocks[block_id::standalone_heading] = named_block(names.heading, names.set);

    for (const PropertyNames& property : property_names) {
        // Must come before the name is chosen: in the short set the colour has no name to write,
        // so it gets a renderer of its own and skips the rest of the loop.
        if (names.set == NameSet::Short && property.id == property_id::color) {
            set.properties[property.id] = std::make_unique<RenderActualColor>();
            continue;
        }
        const std::string_view name =
            names.set == NameSet::Full ? property.full : property.short_name;
        set.properties[property.id] =
            std::make_unique<RenderActualProperty>(std::string(name), names.set);
    }

    set.check = std::make_unique<RenderCheckElement>(std::string(names.check));
    set.divider_line = std::make_unique<RenderDividerElement>(std::string(names.divider_line));
    set.heading = std::make_unique<RenderHeadingLine>();
    set.html = std::make_unique<RenderHtmlBlock>();
    set.image = std::make_unique<RenderImageElement>();
    set.invalid_property = default_invalid_property_renderer();
    set.line_break = std::make_unique<RenderLineBreak>();
    // Sections and taglines are written with the metadata name as well, which is why the leading
    // metadata block must use the same set.
    set.section = std::make_unique<RenderSectionMetadata>(std::string(names.metadata));
    set.tagline = std::make_unique<RenderTaglineLine>(std::string(names.metadata));
    set.text = std::make_unique<RenderEscapedText>();
    return set;
}

// Common path of both sets. A `RenderError`, for example for a tree nested too deeply, passes
// through to the caller and the partial text is lost.
std::string render_with_metadata(const RendererLookup& lookup, const Document& document,
                                 std::string_view metadata_element) {
    std::string out;
    // Only a hint taken from the children; the metadata is not counted, and the string grows if it
    // needs more.
    out.reserve(render_objects::output_size_hint(document.children));
    markup_text::append_metadata_block(document.metadata, metadata_element, out);
    // In an entry holding bold, a check box and a terminator, the terminator is dropped, because
    // "<>" after the check box would end the list; with text in place of the check box it stays.
    // The result is empty when nothing has to go.
    const std::optional<NodeList> rewritten =
        entry_closes::without_implicit_closes(document.children);
    // Both branches are constant lvalues, so the chosen list is used in place without a copy.
    // `rewritten` has to stay alive until the walk is done.
    RenderState(lookup).render_elements(rewritten ? *rewritten : document.children, out);
    return out;
}

}  // namespace

// The local static is initialised once even when several threads make the first call together, and
// the returned reference stays valid until the program ends.
const RendererLookup& create_full_lookup() {
    static const RendererLookup lookup = renderer_lookup::build(build_set(full_names), {}, {});
    return lookup;
}

std::string render_full(const RendererLookup& lookup, const Document& document) {
    return render_with_metadata(lookup, document, full_names.metadata);
}

std::string render_full(const Document& document) {
    return render_full(create_full_lookup(), document);
}

// Separate from the full lookup: a program that writes only one set never builds the other.
const RendererLookup& create_short_lookup() {
    static const RendererLookup lookup = renderer_lookup::build(build_set(short_names), {}, {});
    return lookup;
}

// Given the full lookup, this would still write "meta" for the leading block while the elements
// got their full names.
std::string render_short(const RendererLookup& lookup, const Document& document) {
    return render_with_metadata(lookup, document, short_names.metadata);
}

std::string render_short(const Document& document) {
    return render_short(create_short_lookup(), document);
}

}  // namespace nivra::nivra_render_markup
