#pragma once

// The element renderers of the markup writers with full and short element names. The third
// writer reuses the content renderers that are marked shared.

#include <cstdint>
#include <string>
#include <string_view>

#include "render_core/renders/element_renderers.h"
#include "value_forms.h"

namespace nivra::nivra_render_markup {

using value_forms::NameSet;

// A block written as a named element: "<", the name, its values, ">", then "<>" after its
// children.
class RenderActualBlock final : public BlockRenderer {
  public:
    RenderActualBlock(std::string name, NameSet set) : name_(std::move(name)), set_(set) {}

    void fmt(std::string& out) const override;
    void start(const Block& block, std::string& out) const override;
    void end(const Block& block, std::string& out) const override;
    void separator_start(const Block&, std::string&) const override {}
    void separator_end(const Block&, std::string&) const override {}

  private:
    std::string name_;
    NameSet set_;
};

// List entries are the lines of their list.
class RenderActualBulletEntry final : public BlockRenderer {
  public:
    void fmt(std::string& out) const override;
    void start(const Block&, std::string&) const override {}
    void end(const Block&, std::string&) const override {}
    void separator_start(const Block&, std::string& out) const override { out += '\n'; }
    void separator_end(const Block&, std::string&) const override {}
};

// Rows are the lines of their table.
class RenderActualTableRow final : public BlockRenderer {
  public:
    void fmt(std::string& out) const override;
    void start(const Block&, std::string&) const override {}
    void end(const Block&, std::string&) const override {}
    void separator_start(const Block&, std::string&) const override {}
    void separator_end(const Block&, std::string& out) const override { out += '\n'; }
};

// A cell with a line break among its children, without children, or beginning with a
// standalone heading is wrapped in "<col>" and "<>"; other cells stand bare, joined by "<|>".
class RenderActualTableEntry : public BlockRenderer {
  public:
    void fmt(std::string& out) const override;
    void start(const Block& block, std::string& out) const override;
    void end(const Block& block, std::string& out) const override;
    void separator_start(const Block& block, std::string& out) const override;
    void separator_end(const Block&, std::string&) const override {}
};

class RenderActualTableHeadingEntry final : public RenderActualTableEntry {
  public:
    void fmt(std::string& out) const override;
};

// The heading part of a table: opened like a standalone heading, followed by a line feed
// when body rows follow.
class RenderActualTableHeading final : public BlockRenderer {
  public:
    RenderActualTableHeading(std::string name, NameSet set) : name_(std::move(name)), set_(set) {}

    void fmt(std::string& out) const override;
    void start(const Block& block, std::string& out) const override;
    void end(const Block&, std::string& out) const override { out += "<>"; }
    void separator_start(const Block&, std::string&) const override {}
    void separator_end(const Block&, std::string& out) const override { out += '\n'; }

  private:
    std::string name_;
    NameSet set_;
};

class RenderActualTableHeadingRow final : public BlockRenderer {
  public:
    void fmt(std::string& out) const override;
    void start(const Block&, std::string&) const override {}
    void end(const Block&, std::string&) const override {}
    void separator_start(const Block&, std::string&) const override {}
    void separator_end(const Block&, std::string& out) const override { out += '\n'; }
};

// A property element: "<", the name, its values, ">"; "<>" at its terminator. An element
// that takes its content is written the same way: the content follows as nodes.
class RenderActualProperty final : public PropertyRenderer {
  public:
    RenderActualProperty(std::string name, NameSet set) : name_(std::move(name)), set_(set) {}

    void fmt(std::string& out) const override;
    void start(const PropertyElement& element, std::string& out) const override;
    void start_with_content(const PropertyElement& element, std::string_view,
                            std::string& out) const override {
        start(element, out);
    }
    void end(const PropertyElement&, std::string& out) const override { out += "<>"; }
    bool reads_content() const noexcept override { return false; }

  private:
    std::string name_;
    NameSet set_;
};

// The short set's colour element: its values stand for the name ("<red>").
class RenderActualColor final : public PropertyRenderer {
  public:
    void fmt(std::string& out) const override;
    void start(const PropertyElement& element, std::string& out) const override;
    void start_with_content(const PropertyElement& element, std::string_view,
                            std::string& out) const override {
        start(element, out);
    }
    void end(const PropertyElement&, std::string& out) const override { out += "<>"; }
    bool reads_content() const noexcept override { return false; }
};

// --- Content ------------------------------------------------------------------------------

class RenderCheckElement final : public CheckRenderer {
  public:
    explicit RenderCheckElement(std::string name) : name_(std::move(name)) {}
    void render(bool checked, std::string& out) const override;

  private:
    std::string name_;
};

class RenderDividerElement final : public DividerLineRenderer {
  public:
    explicit RenderDividerElement(std::string name) : name_(std::move(name)) {}
    void render(std::string& out) const override;

  private:
    std::string name_;
};

class RenderHtmlBlock final : public HtmlContentRenderer {
  public:
    void render(std::string_view html, std::string& out) const override;
};

// Writes the section's metadata block after its content, and starts every section but the
// first on a line of its own.
class RenderSectionMetadata final : public SectionRenderer {
  public:
    explicit RenderSectionMetadata(std::string element) : element_(std::move(element)) {}

    void start(const Section&, std::string&) const override {}
    void end(const Section& section, std::string& out) const override;
    void separator_start(const Section& section, std::string& out) const override;
    void separator_end(const Section&, std::string&) const override {}

  private:
    std::string element_;
};

// Shared with the third writer.
class RenderHeadingLine final : public HeadingRenderer {
  public:
    void start(std::uint8_t level, std::string& out) const override;
    void end(std::uint8_t, std::string&) const override {}
};

// Shared with the third writer. The markup keeps an image's location as the document has it,
// so the call's image rules do not apply.
class RenderImageElement final : public ImageRenderer {
  public:
    void render(const Source& source, const ImageLocations&, std::string& out) const override;
};

// Shared with the third writer.
class RenderLineBreak final : public LineBreakRenderer {
  public:
    void render(bool carriage_return, std::string& out) const override;
};

// Shared with the third writer. A tag line is read only at the start of a line, but the parser
// also reads one right behind a metadata block, whose line end it consumes. Such a tag line
// is written behind an empty metadata block under `metadata_element`, which reads back as
// nothing and again consumes its line end; without an element name it is written as it is.
class RenderTaglineLine final : public TaglineRenderer {
  public:
    explicit RenderTaglineLine(std::string metadata_element = {})
        : metadata_element_(std::move(metadata_element)) {}

    void start(std::string& out) const override;
    void end(std::string&) const override {}

  private:
    std::string metadata_element_;
};

// Shared with the third writer.
class RenderEscapedText final : public TextContentRenderer {
  public:
    void render(std::string_view text, std::string& out) const override;
};

// A section that is not the first starts on a line of its own: a heading behind the "<>" of
// the block, list or table that it closed would read back as text and lose its section.
void start_on_own_line(std::string& out);

}  // namespace nivra::nivra_render_markup
