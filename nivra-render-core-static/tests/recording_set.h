/*
 * Appends each mark to the string the caller passes, so that one output string records the whole
 * walk and the renderers share no log. Marks of blocks, properties, sections and headings carry
 * the identifier or level of what is being rendered, not of the slot the renderer sits in. Start
 * and end marks use angle brackets and separators use square ones, which keeps the two kinds apart
 * in an expected string. recording_set() puts these renderers into the slots of one set, which a
 * test then moves into renderer_lookup::build.
 */
#pragma once

// A render set whose renderers write short marks, so that a test reads which renderer the
// walk called, with what, and in which order.

#include <memory>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "content/data/types.h"
#include "render_core/renders/renderer_lookup.h"

namespace nivra::testing {

// The tag comes from the set and the number from the block: with tag "b", block 3 gives "<b3>",
// "</b3>", "[b3+]" and "[+b3]". The plus sign points inwards, so an opening separator cannot be
// mistaken for a closing one.
class MarkBlock final : public BlockRenderer {
  public:
    explicit MarkBlock(std::string tag) : tag_(std::move(tag)) {}
    void fmt(std::string& out) const override { out += "MarkBlock"; }
    void start(const Block& block, std::string& out) const override {
        out += fmt::format("<{}{}>", tag_, block.id);
    }
    void end(const Block& block, std::string& out) const override {
        out += fmt::format("</{}{}>", tag_, block.id);
    }
    void separator_start(const Block& block, std::string& out) const override {
        out += fmt::format("[{}{}+]", tag_, block.id);
    }
    void separator_end(const Block& block, std::string& out) const override {
        out += fmt::format("[+{}{}]", tag_, block.id);
    }

  private:
    std::string tag_;
};

class MarkProperty final : public PropertyRenderer {
  public:
    explicit MarkProperty(std::string tag) : tag_(std::move(tag)) {}
    void fmt(std::string& out) const override { out += "MarkProperty"; }
    void start(const PropertyElement& element, std::string& out) const override {
        out += fmt::format("<{}{}>", tag_, element.id);
    }
    // The content is written raw, quotes and ampersands included, so a test sees exactly what the
    // caller passed. The longer mark also tells which start method ran: even empty content gives
    // "<p0 content="">" and not "<p0>".
    void start_with_content(const PropertyElement& element, std::string_view content,
                            std::string& out) const override {
        out += fmt::format("<{}{} content=\"{}\">", tag_, element.id, content);
    }
    void end(const PropertyElement& element, std::string& out) const override {
        out += fmt::format("</{}{}>", tag_, element.id);
    }

  private:
    std::string tag_;
};

class MarkSection final : public SectionRenderer {
  public:
    void start(const Section& section, std::string& out) const override {
        out += fmt::format("<s{}>", section.id);
    }
    void end(const Section& section, std::string& out) const override {
        out += fmt::format("</s{}>", section.id);
    }
    void separator_start(const Section& section, std::string& out) const override {
        out += fmt::format("[s{}+]", section.id);
    }
    void separator_end(const Section& section, std::string& out) const override {
        out += fmt::format("[+s{}]", section.id);
    }
};

class MarkHeading final : public HeadingRenderer {
  public:
    // {fmt} prints a std::uint8_t as a number, not as a character, so level 2 gives "<h2>".
    void start(std::uint8_t level, std::string& out) const override {
        out += fmt::format("<h{}>", level);
    }
    void end(std::uint8_t level, std::string& out) const override {
        out += fmt::format("</h{}>", level);
    }
};

class MarkTagline final : public TaglineRenderer {
  public:
    void start(std::string& out) const override { out += "<t>"; }
    void end(std::string& out) const override { out += "</t>"; }
};

// The question mark keeps these marks apart from those of known properties: the name "foo" gives
// "<?foo>" and "</?foo>".
class MarkInvalid final : public InvalidPropertyRenderer {
  public:
    void start(const InvalidElement& element, std::string& out) const override {
        out += "<?" + element.name + ">";
    }
    void end(const InvalidElement& element, std::string& out) const override {
        out += "</?" + element.name + ">";
    }
};

class MarkCheck final : public CheckRenderer {
  public:
    void render(bool checked, std::string& out) const override { out += checked ? "[x]" : "[ ]"; }
};

class MarkDivider final : public DividerLineRenderer {
  public:
    void render(std::string& out) const override { out += "---"; }
};

class MarkHtml final : public HtmlContentRenderer {
  public:
    void render(std::string_view html, std::string& out) const override {
        out += "html(";
        out += html;
        out += ')';
    }
};

class MarkImage final : public ImageRenderer {
  public:
    // Only the source shows in the mark. The image locations are ignored, so a test that depends
    // on them needs another renderer.
    void render(const Source& source, const ImageLocations&, std::string& out) const override {
        out += "img(" + source.location_or_empty() + ")";
    }
};

class MarkLineBreak final : public LineBreakRenderer {
  public:
    // The backslashes are doubled, so the output holds visible letters and no control characters:
    // true writes the four characters \r\n, false the two characters \n.
    void render(bool carriage_return, std::string& out) const override {
        out += carriage_return ? "\\r\\n" : "\\n";
    }
};

class MarkText final : public TextContentRenderer {
  public:
    void render(std::string_view text, std::string& out) const override { out += text; }
};

// A complete set; `tag` tells sets apart in tests of nested lookups ("b" blocks are written
// "<b3>", "p" properties "<p0>").
inline RenderSet recording_set(std::string_view block_tag = "b",
                               std::string_view property_tag = "p",
                               std::uint16_t blocks = block_id::count,
                               std::uint16_t properties = property_id::count) {
    RenderSet set;
    set.name = "Default";
    // The position in the vector is the identifier. All block renderers are alike, and a smaller
    // count gives a set that lacks the higher identifiers. The tag is copied into each renderer,
    // so the caller's string need not outlive this call.
    for (std::uint16_t id = 0; id < blocks; ++id) {
        set.blocks.push_back(std::make_unique<MarkBlock>(std::string(block_tag)));
    }
    for (std::uint16_t id = 0; id < properties; ++id) {
        set.properties.push_back(std::make_unique<MarkProperty>(std::string(property_tag)));
    }
    // A test that needs a gap resets one of these slots afterwards, since build refuses a set
    // without a tagline renderer.
    set.check = std::make_unique<MarkCheck>();
    set.divider_line = std::make_unique<MarkDivider>();
    set.heading = std::make_unique<MarkHeading>();
    set.html = std::make_unique<MarkHtml>();
    set.image = std::make_unique<MarkImage>();
    set.invalid_property = std::make_unique<MarkInvalid>();
    set.line_break = std::make_unique<MarkLineBreak>();
    set.section = std::make_unique<MarkSection>();
    set.tagline = std::make_unique<MarkTagline>();
    set.text = std::make_unique<MarkText>();
    return set;
}

}  // namespace nivra::testing
