#include "render_core/html/html_renderer.h"

#include <string>
#include <utility>
#include <variant>
#include <vector>

#include <fmt/format.h>

#include "content/data/types.h"
#include "render_core/html/checked_style_span.h"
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

std::unique_ptr<BlockRenderer> block_template(Fragments start, Fragments end) {
    return RenderElementBlock::boxed(
        BlockTemplate<ElementFragment>{std::move(start), std::move(end), {}, {}});
}

std::unique_ptr<PropertyRenderer> property_template(Fragments start, Fragments end) {
    return RenderElementProperty::boxed(PropertyTemplate{std::move(start), std::move(end)});
}

std::unique_ptr<PropertyRenderer> tag(std::string_view name) {
    return property_template({StaticAttribute{fmt::format("<{}>", name)}},
                             {StaticAttribute{fmt::format("</{}>", name)}});
}

std::unique_ptr<PropertyRenderer> class_span(std::string_view name) {
    return property_template({StaticAttribute{fmt::format("<span class=\"{}\">", name)}},
                             {EndSpan{}});
}

std::unique_ptr<PropertyRenderer> style_span(std::string_view property) {
    return property_template({StaticAttribute{fmt::format("<span style=\"{}: ", property)},
                              Attribute{}, StaticAttribute{";\">"}},
                             {EndSpan{}});
}

std::unique_ptr<PropertyRenderer> data_span(std::string_view name) {
    return property_template({StaticAttribute{fmt::format("<span class=\"{}\" data=\"", name)},
                              AttributeOrContent{}, StaticAttribute{"\">"}},
                             {EndSpan{}});
}

std::unique_ptr<PropertyRenderer> link(std::string_view scheme) {
    return property_template({StaticAttribute{fmt::format("<a href=\"{}", scheme)},
                              AttributeOrContent{}, StaticAttribute{"\">"}},
                             {StaticAttribute{"</a>"}});
}

std::unique_ptr<BlockRenderer> styled_div(std::string_view name, std::string_view property) {
    return block_template({StaticAttribute{fmt::format("<div class=\"{}\"", name)},
                           OptionalAttributeWith{fmt::format(" style=\"{}: ", property), ";\""},
                           StaticAttribute{">"}},
                          {EndDiv{}});
}

std::vector<std::unique_ptr<BlockRenderer>> block_renderers() {
    std::vector<std::unique_ptr<BlockRenderer>> blocks;
    blocks.push_back(block_template(  // 0 block
        {StaticAttribute{"<div class=\"block"}, OptionalAttributeWith{" ", ""},
         StaticAttribute{"\">"}},
        {EndDiv{}}));
    blocks.push_back(block_template(  // 1 block-quote
        {StaticAttribute{"<blockquote"}, OptionalAttributeWith{" style=\"border-color: ", ";\""},
         StaticAttribute{">"}},
        {StaticAttribute{"</blockquote>"}}));
    blocks.push_back(std::make_unique<RenderActualBullet>());  // 2 bullet
    blocks.push_back(
        block_template({StaticAttribute{"<li>"}}, {StaticAttribute{"</li>"}}));  // 3 bullet-entry
    blocks.push_back(styled_div("card", "background-color"));                    // 4 card
    blocks.push_back(styled_div("codebox", "background-color"));                 // 5 codebox
    blocks.push_back(std::make_unique<RenderActualIndent>());                    // 6 indent
    blocks.push_back(std::make_unique<RenderActualTable>());                     // 7 table
    blocks.push_back(std::make_unique<RenderActualTableRow>());                  // 8 table-row
    blocks.push_back(std::make_unique<RenderActualTableEntry>());                // 9 table-entry
    blocks.push_back(std::make_unique<RenderActualTableHeading>());              // 10 table-heading
    blocks.push_back(std::make_unique<RenderActualTableHeadingRow>());           // 11
    blocks.push_back(std::make_unique<RenderActualTableHeadingEntry>());         // 12
    blocks.push_back(std::make_unique<RenderActualStandaloneHeading>());         // 13
    return blocks;
}

std::vector<std::unique_ptr<PropertyRenderer>> property_renderers() {
    std::vector<std::unique_ptr<PropertyRenderer>> properties;
    properties.push_back(tag("strong"));                   // 0 bold
    properties.push_back(class_span("caution"));           // 1 caution
    properties.push_back(tag("code"));                     // 2 code
    properties.push_back(class_span("dim"));               // 3 dim
    properties.push_back(font_family_span());              // 4 font-name
    properties.push_back(font_size_span());                // 5 font-size
    properties.push_back(tag("mark"));                     // 6 highlight
    properties.push_back(class_span("important"));         // 7 important
    properties.push_back(tag("em"));                       // 8 italic
    properties.push_back(class_span("monospace"));         // 9 monospace
    properties.push_back(class_span("note"));              // 10 note
    properties.push_back(tag("small"));                    // 11 small
    properties.push_back(tag("del"));                      // 12 strikethrough
    properties.push_back(tag("sub"));                      // 13 subscript
    properties.push_back(tag("sup"));                      // 14 superscript
    properties.push_back(tag("u"));                        // 15 underline
    properties.push_back(tag("var"));                      // 16 variable
    properties.push_back(class_span("warning"));           // 17 warning
    properties.push_back(class_span("tag"));               // 18 tag
    properties.push_back(style_span("background-color"));  // 19 background
    properties.push_back(property_template(                // 20 badge
        {StaticAttribute{"<span class=\"badge\" style=\"background-color: "}, Attribute{},
         StaticAttribute{";\">"}},
        {EndSpan{}}));
    properties.push_back(style_span("color"));                                       // 21 color
    properties.push_back(data_span("address"));                                      // 22 address
    properties.push_back(data_span("coordinates"));                                  // 23
    properties.push_back(std::make_unique<RenderActualDocLink>());                   // 24 document
    properties.push_back(std::make_unique<RenderActualDocLinkPartial>("?filter="));  // 25
    properties.push_back(std::make_unique<RenderActualDocLinkPartial>("?select="));  // 26
    properties.push_back(link("mailto:"));                                           // 27 email
    properties.push_back(std::make_unique<RenderActualLink>());                      // 28 link
    properties.push_back(link("tel:"));                                              // 29 telephone
    properties.push_back(class_span("fixed"));                                       // 30 fixed
    return properties;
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
    void start(std::uint8_t level, std::string& out) const override {
        if (level < 6) {
            out += "<h";
            out += static_cast<char>('1' + level);
            out += '>';
        } else if (level == 6) {
            out += "<b>";
        }
    }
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
        out += fmt::format_int(section.id).c_str();
        out += "\">";
    }
    void end(const Section&, std::string& out) const override { out += "</section>"; }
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
        html_text::append_escaped_text(text, out);
    }
};

// Appends the path's segments percent-encoded and joined by "/", without empty segments.
void append_encoded_folder(std::string_view path, std::string& out) {
    bool first = true;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view segment = path.substr(0, slash);
        if (!segment.empty()) {
            if (!first) {
                out += '/';
            }
            first = false;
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
    if (url.size() > base_length) {
        url += '/';
    }
    return url;
}

}  // namespace

RenderSet html_render_set(ImageLocations images) {
    RenderSet set;
    set.name = "Default";
    set.blocks = block_renderers();
    set.properties = property_renderers();
    set.check = std::make_unique<HtmlCheck>();
    set.divider_line = std::make_unique<HtmlDividerLine>();
    set.heading = std::make_unique<HtmlHeading>();
    set.html = std::make_unique<HtmlContent>();
    set.image = std::make_unique<RenderActualImage>(std::move(images));
    set.invalid_property = default_invalid_property_renderer();
    set.line_break = std::make_unique<HtmlLineBreak>();
    set.section = std::make_unique<HtmlSection>();
    set.tagline = std::make_unique<HtmlTagline>();
    set.text = std::make_unique<HtmlText>();
    return set;
}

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
        const bool markdown = extension == "md" || extension == "markdown";
        if (parent && (markdown || stem)) {
            const std::string folder = markdown ? *parent : *parent + "/" + *stem;
            locations.relative = ImageLocations::Rule{asset_folder(asset_base, folder), true};
        }
    }
    return locations;
}

RendererLookup create_html_lookup(const Document& document) {
    return renderer_lookup::build(html_render_set(page_image_locations(document)), {}, {});
}

std::unique_ptr<Renderer> create_renderer(const EngineOptions& options, const Document& document,
                                          std::string_view asset_base) {
    RendererLookup lookup = renderer_lookup::build(
        html_render_set(window_image_locations(document, asset_base)), {}, {});
    return layer_renderer(options.metrics, options.trace,
                          std::make_unique<RendererCore>(std::move(lookup)));
}

}  // namespace nivra::nivra_render_core_static
