/*
 * Builds the HTML renderers for a document's elements and pairs them with the rules for where its
 * images are found. The render set starts from an empty one and is filled slot by slot, with
 * fragment templates for plain wrappers and with dedicated classes elsewhere. That set is turned
 * into one immutable lookup shared by the whole process, so a document adds only its own image
 * locations. Pages and windows share the lookup and differ in those locations; the window path
 * also wraps the renderer core in the metrics and trace layers its options ask for.
 */
#include "render_core/html/html_renderer.h"

#include <string>
#include <utility>
#include <variant>
#include <vector>

#include <fmt/format.h>

#include "content/data/types.h"
#include "content/data/types/element_ids.h"
#include "render_core/html/checked_style_span.h"
#include "render_core/html/html_element_renderers.h"
#include "render_core/html/html_text.h"
#include "render_core/renders/render_element.h"
#include "render_core/renders/renderer_factory.h"
#include "shared/utils/urls.h"

namespace nivra::nivra_render_core_static {
namespace {

using fragment::Attribute;
using fragment::AttributeOrContent;
using fragment::EndDiv;
using fragment::EndSpan;
using fragment::OptionalAttributeWith;
using fragment::StaticAttribute;

using Fragments = std::vector<ElementFragment>;

// The two empty lists are the separators, so blocks made here write something only at their start
// and end.
std::unique_ptr<BlockRenderer> block_template(Fragments start, Fragments end) {
    return RenderElementBlock::boxed(
        BlockTemplate<ElementFragment>{std::move(start), std::move(end), {}, {}});
}

std::unique_ptr<PropertyRenderer> property_template(Fragments start, Fragments end) {
    return RenderElementProperty::boxed(PropertyTemplate{std::move(start), std::move(end)});
}

// The name goes into static text, which is later written without escaping, so pass only fixed
// element names and never document text. The view need only live for this call, because
// fmt::format copies it.
std::unique_ptr<PropertyRenderer> tag(std::string_view name) {
    return property_template({StaticAttribute{fmt::format("<{}>", name)}},
                             {StaticAttribute{fmt::format("</{}>", name)}});
}

// Shares the unescaped static text of tag: the class name must be a literal that holds no quote.
std::unique_ptr<PropertyRenderer> class_span(std::string_view name) {
    return property_template({StaticAttribute{fmt::format("<span class=\"{}\">", name)}},
                             {EndSpan{}});
}

// The attribute lands between the property name and the closing semicolon, so color with the value
// red gives style="color: red;". Without a first attribute the piece adds nothing, and the
// declaration is left with an empty value.
std::unique_ptr<PropertyRenderer> style_span(std::string_view property) {
    return property_template({StaticAttribute{fmt::format("<span style=\"{}: ", property)},
                              Attribute{}, StaticAttribute{";\">"}},
                             {EndSpan{}});
}

// The value in the data attribute depends on how the property is started: a plain start uses the
// first attribute, while a start with content uses the enclosed text. The AttributeOrContent piece
// is what makes the template report that it reads content.
std::unique_ptr<PropertyRenderer> data_span(std::string_view name) {
    return property_template({StaticAttribute{fmt::format("<span class=\"{}\" data=\"", name)},
                              AttributeOrContent{}, StaticAttribute{"\">"}},
                             {EndSpan{}});
}

// The scheme is static text in front of the value, so the value can only continue the URL and
// cannot choose another scheme. With tel: and the value 123 the href becomes tel:123, whether 123
// came from the attribute or from the enclosed text.
std::unique_ptr<PropertyRenderer> link(std::string_view scheme) {
    return property_template({StaticAttribute{fmt::format("<a href=\"{}", scheme)},
                              AttributeOrContent{}, StaticAttribute{"\">"}},
                             {StaticAttribute{"</a>"}});
}

// The opening element is left unclosed by the first piece so that the optional style can still
// join it. With the attribute red, a card gets style="background-color: red;"; without one, the
// whole style is dropped, its leading space included, and only the class remains.
std::unique_ptr<BlockRenderer> styled_div(std::string_view name, std::string_view property) {
    return block_template({StaticAttribute{fmt::format("<div class=\"{}\"", name)},
                           OptionalAttributeWith{fmt::format(" style=\"{}: ", property), ";\""},
                           StaticAttribute{">"}},
                          {EndDiv{}});
}

// Ids index straight into the vector, which does not grow here, so it must already have a slot for
// every id used. A slot that is not assigned keeps what the empty set put there.
void set_block_renderers(std::vector<std::unique_ptr<BlockRenderer>>& blocks) {
    // The attribute extends the class list inside the open quote: wide gives class="block wide",
    // and no attribute gives class="block". The space belongs to the optional piece, so it appears
    // only together with a value.
    blocks[block_id::block] =
        block_template({StaticAttribute{"<div class=\"block"}, OptionalAttributeWith{" ", ""},
                        StaticAttribute{"\">"}},
                       {EndDiv{}});
    blocks[block_id::block_quote] = block_template(
        {StaticAttribute{"<blockquote"}, OptionalAttributeWith{" style=\"border-color: ", ";\""},
         StaticAttribute{">"}},
        {StaticAttribute{"</blockquote>"}});
    blocks[block_id::bullet] = std::make_unique<RenderActualBullet>();
    blocks[block_id::bullet_entry] =
        block_template({StaticAttribute{"<li>"}}, {StaticAttribute{"</li>"}});
    blocks[block_id::card] = styled_div("card", "background-color");
    blocks[block_id::codebox] = styled_div("codebox", "background-color");
    blocks[block_id::indent] = std::make_unique<RenderActualIndent>();
    blocks[block_id::table] = std::make_unique<RenderActualTable>();
    blocks[block_id::table_row] = std::make_unique<RenderActualTableRow>();
    blocks[block_id::table_entry] = std::make_unique<RenderActualTableEntry>();
    blocks[block_id::table_heading] = std::make_unique<RenderActualTableHeading>();
    blocks[block_id::table_heading_row] = std::make_unique<RenderActualTableHeadingRow>();
    blocks[block_id::table_heading_entry] = std::make_unique<RenderActualTableHeadingEntry>();
    blocks[block_id::standalone_heading] = std::make_unique<RenderActualStandaloneHeading>();
}

// Needs a presized vector, as the block table does. Entries that carry a value differ in where it
// comes from: style spans read the attribute alone, while address, coordinates, email and
// telephone can also take the enclosed text.
void set_property_renderers(std::vector<std::unique_ptr<PropertyRenderer>>& properties) {
    properties[property_id::bold] = tag("strong");
    properties[property_id::caution] = class_span("caution");
    properties[property_id::code] = tag("code");
    properties[property_id::dim] = class_span("dim");
    properties[property_id::font_name] = font_family_span();
    properties[property_id::font_size] = font_size_span();
    properties[property_id::highlight] = tag("mark");
    properties[property_id::important] = class_span("important");
    properties[property_id::italic] = tag("em");
    properties[property_id::monospace] = class_span("monospace");
    properties[property_id::note] = class_span("note");
    properties[property_id::small] = tag("small");
    properties[property_id::strikethrough] = tag("del");
    properties[property_id::subscript] = tag("sub");
    properties[property_id::superscript] = tag("sup");
    properties[property_id::underline] = tag("u");
    properties[property_id::variable] = tag("var");
    properties[property_id::warning] = class_span("warning");
    properties[property_id::tag] = class_span("tag");
    properties[property_id::background] = style_span("background-color");
    // Written out because style_span has no place for a class; the value is handled in the same
    // way as there.
    properties[property_id::badge] =
        property_template({StaticAttribute{"<span class=\"badge\" style=\"background-color: "},
                           Attribute{}, StaticAttribute{";\">"}},
                          {EndSpan{}});
    properties[property_id::color] = style_span("color");
    properties[property_id::address] = data_span("address");
    properties[property_id::coordinates] = data_span("coordinates");
    properties[property_id::document] = std::make_unique<RenderActualDocLink>();
    properties[property_id::document_filter] =
        std::make_unique<RenderActualDocLinkPartial>("?filter=");
    properties[property_id::document_select] =
        std::make_unique<RenderActualDocLinkPartial>("?select=");
    properties[property_id::email] = link("mailto:");
    properties[property_id::link] = std::make_unique<RenderActualLink>();
    properties[property_id::telephone] = link("tel:");
    properties[property_id::fixed] = class_span("fixed");
}

class HtmlCheck final : public CheckRenderer {
  public:
    void render(bool checked, std::string& out) const override {
        out += checked ? "<input type=\"checkbox\" checked>" : "<input type=\"checkbox\">";
    }
};

class HtmlDividerLine final : public DividerLineRenderer {
  public:
    void render(std::string& out) const override { out += "<hr>"; }
};

class HtmlHeading final : public HeadingRenderer {
  public:
    // Levels count from zero: 0 gives h1 and 5 gives h6, since '1' + 5 is '6'. HTML has no h7, so
    // level 6 falls back to bold, and higher levels write nothing at all.
    void start(std::uint8_t level, std::string& out) const override {
        if (level < 6) {
            out += "<h";
            out += static_cast<char>('1' + level);
            out += '>';
        } else if (level == 6) {
            out += "<b>";
        }
    }
    // Must branch exactly as start does, or a heading would be closed with an element it never
    // opened.
    void end(std::uint8_t level, std::string& out) const override {
        if (level < 6) {
            out += "</h";
            out += static_cast<char>('1' + level);
            out += '>';
        } else if (level == 6) {
            out += "</b>";
        }
    }
};

// Raw HTML is a feature of the markup; the window's content-security policy contains it.
class HtmlContent final : public HtmlContentRenderer {
  public:
    void render(std::string_view html, std::string& out) const override { out += html; }
};

class HtmlLineBreak final : public LineBreakRenderer {
  public:
    void render(bool carriage_return, std::string& out) const override {
        out += carriage_return ? "\r\n" : "\n";
    }
};

class HtmlSection final : public SectionRenderer {
  public:
    void start(const Section& section, std::string& out) const override {
        out += "<section id=\"";
        // format_int keeps the digits in its own buffer, and the temporary lives until the end of
        // this statement, so the pointer stays valid while it is appended.
        out += fmt::format_int(section.id).c_str();
        out += "\">";
    }
    void end(const Section&, std::string& out) const override { out += "</section>"; }
    // Nothing is written between sections; the closing and opening elements already divide them.
    void separator_start(const Section&, std::string&) const override {}
    void separator_end(const Section&, std::string&) const override {}
};

class HtmlTagline final : public TaglineRenderer {
  public:
    void start(std::string& out) const override { out += "<span class=\"tagline\">"; }
    void end(std::string& out) const override { out += "</span>"; }
};

class HtmlText final : public TextContentRenderer {
  public:
    void render(std::string_view text, std::string& out) const override {
        // Escapes the ampersand and the angle brackets but leaves quotes alone, which suits text
        // between elements and not attribute values.
        html_text::append_escaped_text(text, out);
    }
};

// Appends the path's segments percent-encoded and joined by "/", without empty segments.
void append_encoded_folder(std::string_view path, std::string& out) {
    // Turns only once a segment has been written, so leading slashes add no separator: /a//b/ is
    // read as an empty segment, a, an empty one and b, and comes out as a/b.
    bool first = true;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        // When no slash is left, the count is npos and the segment is the whole rest of the path.
        const std::string_view segment = path.substr(0, slash);
        if (!segment.empty()) {
            if (!first) {
                out += '/';
            }
            first = false;
            // Encoding goes segment by segment so that the slashes between them stay separators
            // instead of being encoded too.
            urls::encode_component(segment, out);
        }
        if (slash == std::string_view::npos) {
            break;
        }
        path.remove_prefix(slash + 1);
    }
}

// The asset URL of a folder, ending in "/", or the base alone for an empty folder.
std::string asset_folder(std::string_view asset_base, std::string_view folder) {
    std::string url(asset_base);
    const std::size_t base_length = url.size();
    append_encoded_folder(folder, url);
    // Compares lengths instead of testing the folder for emptiness, because a folder such as // is
    // not empty and yet adds no segment. The base must bring its own trailing slash, since none is
    // put between it and the first segment.
    if (url.size() > base_length) {
        url += '/';
    }
    return url;
}

// Built on first use; the walks of every thread share it from then on.
const std::shared_ptr<const RendererLookup>& html_lookup() {
    // Initialisation of a local static is thread-safe: concurrent first callers wait for one
    // build, and if the build throws, the next call tries again. Sharing without a lock relies on
    // the lookup staying const.
    static const std::shared_ptr<const RendererLookup> lookup =
        std::make_shared<const RendererLookup>(renderer_lookup::build(html_render_set(), {}, {}));
    return lookup;
}

}  // namespace

// Each call makes a fresh set that owns its renderers, so a caller may replace entries without
// touching the shared lookup.
RenderSet html_render_set() {
    RenderSet set = renderer_lookup::empty_set();
    set_block_renderers(set.blocks);
    set_property_renderers(set.properties);
    set.check = std::make_unique<HtmlCheck>();
    set.divider_line = std::make_unique<HtmlDividerLine>();
    set.heading = std::make_unique<HtmlHeading>();
    set.html = std::make_unique<HtmlContent>();
    set.image = std::make_unique<RenderActualImage>();
    set.invalid_property = default_invalid_property_renderer();
    set.line_break = std::make_unique<HtmlLineBreak>();
    set.section = std::make_unique<HtmlSection>();
    set.tagline = std::make_unique<HtmlTagline>();
    set.text = std::make_unique<HtmlText>();
    return set;
}

// A document with the stem report gets relative images under report followed by the source's
// separator; without a stem the relative prefix keeps its default. Absolute images get a rule only
// when the document is a file.
ImageLocations page_image_locations(const Document& document) {
    const std::optional<std::string> stem = document.source.file_stem();
    ImageLocations locations;
    if (stem) {
        locations.relative.prefix = *stem + std::string(document.source.separator());
    }
    if (std::holds_alternative<source::File>(document.source)) {
        locations.absolute = ImageLocations::Rule{};
    }
    return locations;
}

// Here images are addressed by URL instead of beside a written page. For an HTTP source, the URL,
// the stem and the image path are joined by slashes; for a file, everything goes through the asset
// base. Any other kind of source keeps the default locations.
ImageLocations window_image_locations(const Document& document, std::string_view asset_base) {
    const Source& source = document.source;
    ImageLocations locations;
    if (std::holds_alternative<source::Http>(source)) {
        const std::optional<std::string> stem = source.file_stem();
        locations.relative.prefix = std::get<source::Http>(source).url + "/";
        if (stem) {
            locations.relative.prefix += *stem + "/";
        }
    } else if (std::holds_alternative<source::File>(source)) {
        locations.absolute = ImageLocations::Rule{std::string(asset_base), true};
        const auto [parent, stem] = source.parent_and_stem();
        const std::optional<std::string> extension = source.extension();
        // A missing extension compares unequal to both strings, so such a file counts as not
        // Markdown.
        const bool markdown = extension == "md" || extension == "markdown";
        // Markdown needs only the parent, while other files also need the stem, so this test is
        // what makes both dereferences below valid. For parent docs and stem a, a Markdown file
        // resolves images in docs and any other file in docs/a. If a part is missing, the relative
        // rule keeps its default.
        if (parent && (markdown || stem)) {
            const std::string folder = markdown ? *parent : *parent + "/" + *stem;
            locations.relative = ImageLocations::Rule{asset_folder(asset_base, folder), true};
        }
    }
    return locations;
}

DocumentLookup create_html_lookup(const Document& document) {
    return {html_lookup(), page_image_locations(document)};
}

// The asset base is used while the locations are computed, and the rules made here hold strings
// built from it, not the view.
std::unique_ptr<Renderer> create_renderer(const EngineOptions& options, const Document& document,
                                          std::string_view asset_base) {
    return layer_renderer(options.metrics, options.trace,
                          std::make_unique<RendererCore>(DocumentLookup{
                              html_lookup(), window_image_locations(document, asset_base)}));
}

}  // namespace nivra::nivra_render_core_static
