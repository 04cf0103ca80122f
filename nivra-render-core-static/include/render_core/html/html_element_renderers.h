#pragma once

// The HTML element renderers whose output is more than a template: lists, indents, tables,
// links and images. Every text taken from the document is escaped for its place (element
// text, attribute value or address); the renderers' own texts are written as they are.

#include <string>
#include <string_view>
#include <utility>

#include "render_core/renders/element_renderers.h"

namespace nivra {

// Writes nothing between blocks, as every HTML block does.
class HtmlBlockRenderer : public BlockRenderer {
  public:
    void separator_start(const Block&, std::string&) const override {}
    void separator_end(const Block&, std::string&) const override {}
};

// "bullet": `<ul class="default">` without a list style; `<ol>` with a start for the ordered
// styles; `<ul>` with a class or a list-style-type for the others.
class RenderActualBullet final : public HtmlBlockRenderer {
  public:
    void fmt(std::string& out) const override;
    void start(const Block& block, std::string& out) const override;
    void end(const Block& block, std::string& out) const override;
};

// "indent": a left margin of the integer first attribute in em, 1 by default.
class RenderActualIndent final : public HtmlBlockRenderer {
  public:
    void fmt(std::string& out) const override;
    void start(const Block& block, std::string& out) const override;
    void end(const Block& block, std::string& out) const override;
};

// "table": the last colour as background, the string attributes as classes, "pad-t1" for a
// coloured table without classes.
class RenderActualTable final : public HtmlBlockRenderer {
  public:
    void fmt(std::string& out) const override;
    void start(const Block& block, std::string& out) const override;
    void end(const Block& block, std::string& out) const override;
};

// "table-row": an empty row still gets one empty cell.
class RenderActualTableRow final : public HtmlBlockRenderer {
  public:
    void fmt(std::string& out) const override;
    void start(const Block& block, std::string& out) const override;
    void end(const Block& block, std::string& out) const override;
};

class RenderActualTableEntry final : public HtmlBlockRenderer {
  public:
    void fmt(std::string& out) const override;
    void start(const Block& block, std::string& out) const override;
    void end(const Block& block, std::string& out) const override;
};

// "table-heading": as a table, without the default class.
class RenderActualTableHeading final : public HtmlBlockRenderer {
  public:
    void fmt(std::string& out) const override;
    void start(const Block& block, std::string& out) const override;
    void end(const Block& block, std::string& out) const override;
};

class RenderActualTableHeadingRow final : public HtmlBlockRenderer {
  public:
    void fmt(std::string& out) const override;
    void start(const Block& block, std::string& out) const override;
    void end(const Block& block, std::string& out) const override;
};

class RenderActualTableHeadingEntry final : public HtmlBlockRenderer {
  public:
    void fmt(std::string& out) const override;
    void start(const Block& block, std::string& out) const override;
    void end(const Block& block, std::string& out) const override;
};

// "standalone-heading": a table that holds only a heading.
class RenderActualStandaloneHeading final : public HtmlBlockRenderer {
  public:
    void fmt(std::string& out) const override;
    void start(const Block& block, std::string& out) const override;
    void end(const Block& block, std::string& out) const override;
};

// "document": a link to a document of the "nivra:" scheme, with filter and selection.
class RenderActualDocLink final : public PropertyRenderer {
  public:
    void fmt(std::string& out) const override;
    void start(const PropertyElement& element, std::string& out) const override;
    void start_with_content(const PropertyElement& element, std::string_view content,
                            std::string& out) const override;
    void end(const PropertyElement& element, std::string& out) const override;
};

// "document?" and "document#": a place in the same document, `prefix` naming the query
// ("?filter=" or "?select=").
class RenderActualDocLinkPartial final : public PropertyRenderer {
  public:
    explicit RenderActualDocLinkPartial(std::string prefix) : prefix_(std::move(prefix)) {}

    void fmt(std::string& out) const override;
    void start(const PropertyElement& element, std::string& out) const override;
    void start_with_content(const PropertyElement& element, std::string_view content,
                            std::string& out) const override;
    void end(const PropertyElement& element, std::string& out) const override;

  private:
    std::string prefix_;
};

// "link": an address from the attribute or the enclosed text; an address whose scheme runs
// script or embeds data is written empty.
class RenderActualLink final : public PropertyRenderer {
  public:
    void fmt(std::string& out) const override;
    void start(const PropertyElement& element, std::string& out) const override;
    void start_with_content(const PropertyElement& element, std::string_view content,
                            std::string& out) const override;
    void end(const PropertyElement& element, std::string& out) const override;
};

// An image: nothing for a source without a location; http(s) addresses as they are; other
// locations placed by the render call's rules.
class RenderActualImage final : public ImageRenderer {
  public:
    void render(const Source& source, const ImageLocations& locations,
                std::string& out) const override;
};

}  // namespace nivra
