#pragma once

// The element renderers of the third markup writer. Several share their names with the
// renderers of the full and short writers but behave differently; they live in a namespace
// of their own.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/data/types/value.h"
#include "render_core/renders/element_renderers.h"

namespace nivra::nivra_render_markup::third {

// One blank and the value's form for every value: CSS colour names, links in double quotes
// with their parts as they are, strings in the plain string form.
void append_value_list(const ElementAttributes& attributes, std::string& out);

// The plain string form: nothing for an empty text, double quotes around a text with white
// space or "<", no escapes.
void append_plain_string(std::string_view text, std::string& out);

class RenderActualBlock final : public BlockRenderer {
  public:
    explicit RenderActualBlock(std::string name) : name_(std::move(name)) {}

    void fmt(std::string& out) const override;
    void start(const Block& block, std::string& out) const override;
    void end(const Block&, std::string& out) const override { out += "<>"; }
    void separator_start(const Block&, std::string&) const override {}
    void separator_end(const Block&, std::string&) const override {}

  private:
    std::string name_;
};

// "<in-" and the level ("1" without a value), ">".
class RenderActualIndent final : public BlockRenderer {
  public:
    void fmt(std::string& out) const override;
    void start(const Block& block, std::string& out) const override;
    void end(const Block&, std::string& out) const override { out += "<>"; }
    void separator_start(const Block&, std::string&) const override {}
    void separator_end(const Block&, std::string&) const override {}
};

class RenderActualBulletEntry final : public BlockRenderer {
  public:
    void fmt(std::string& out) const override;
    void start(const Block&, std::string&) const override {}
    void end(const Block&, std::string&) const override {}
    void separator_start(const Block&, std::string& out) const override { out += '\n'; }
    void separator_end(const Block&, std::string&) const override {}
};

// Rows of a body and of a heading; the heading part itself writes no markup either, only the
// line feed before the body rows.
class RenderActualTableRow : public BlockRenderer {
  public:
    void fmt(std::string& out) const override;
    void start(const Block&, std::string&) const override {}
    void end(const Block&, std::string&) const override {}
    void separator_start(const Block&, std::string&) const override {}
    void separator_end(const Block&, std::string& out) const override { out += '\n'; }
};

class RenderActualTableHeadingRow final : public RenderActualTableRow {
  public:
    void fmt(std::string& out) const override;
};

class RenderActualTableHeading final : public RenderActualTableRow {
  public:
    void fmt(std::string& out) const override;
};

// Every cell is a column block; an empty one holds a blank.
class RenderActualTableEntry final : public BlockRenderer {
  public:
    void fmt(std::string& out) const override;
    void start(const Block& block, std::string& out) const override;
    void end(const Block&, std::string& out) const override { out += "<>"; }
    void separator_start(const Block&, std::string&) const override {}
    void separator_end(const Block&, std::string&) const override {}
};

// A heading cell is a column block whose content is bold.
class RenderActualTableHeadingEntry final : public BlockRenderer {
  public:
    void fmt(std::string& out) const override;
    void start(const Block& block, std::string& out) const override;
    void end(const Block&, std::string& out) const override { out += "<><>"; }
    void separator_start(const Block&, std::string&) const override {}
    void separator_end(const Block&, std::string&) const override {}
};

class RenderActualProperty final : public PropertyRenderer {
  public:
    explicit RenderActualProperty(std::string name) : name_(std::move(name)) {}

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
};

// Written without its values.
class RenderActualPropertyNoAttributes final : public PropertyRenderer {
  public:
    explicit RenderActualPropertyNoAttributes(std::string name) : name_(std::move(name)) {}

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
};

// A document link as "<link" with the percent-encoded target of its value, or of its content
// read as a link text.
class RenderActualDocLink final : public PropertyRenderer {
  public:
    void fmt(std::string& out) const override;
    void start(const PropertyElement& element, std::string& out) const override;
    void start_with_content(const PropertyElement& element, std::string_view content,
                            std::string& out) const override;
    void end(const PropertyElement&, std::string& out) const override { out += "<>"; }
};

// A filter ("?q=") or selection ("#") link as "<link" with the prefix and the percent-encoded
// string value or content.
class RenderActualDocLinkPartial final : public PropertyRenderer {
  public:
    explicit RenderActualDocLinkPartial(std::string prefix) : prefix_(std::move(prefix)) {}

    void fmt(std::string& out) const override;
    void start(const PropertyElement& element, std::string& out) const override;
    void start_with_content(const PropertyElement& element, std::string_view content,
                            std::string& out) const override;
    void end(const PropertyElement&, std::string& out) const override { out += "<>"; }

  private:
    std::string prefix_;
};

// --- Content ------------------------------------------------------------------------------

// "<c>[x]<>" or "<c>[ ]<>".
class RenderCheckCode final : public CheckRenderer {
  public:
    void render(bool checked, std::string& out) const override;
};

// 40 hyphens.
class RenderDividerText final : public DividerLineRenderer {
  public:
    void render(std::string& out) const override;
};

// HTML text with its markup characters spelled as elements: "<hq>", "<h>", "</h>".
class RenderHtmlSpelled final : public HtmlContentRenderer {
  public:
    void render(std::string_view html, std::string& out) const override;
};

// Writes nothing of a section but the line feed that starts every section but the first on
// a line of its own.
class RenderSectionPlain final : public SectionRenderer {
  public:
    void start(const Section&, std::string&) const override {}
    void end(const Section&, std::string&) const override {}
    void separator_start(const Section&, std::string& out) const override;
    void separator_end(const Section&, std::string&) const override {}
};

}  // namespace nivra::nivra_render_markup::third
