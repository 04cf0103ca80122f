#pragma once

// The block renderers of the plain-text writer. Their operations receive only the output
// text: a renderer with fields is built for one block with what it needs already worked out;
// one without serves every block of its kind.

#include <cstdint>
#include <string>

#include "content/render_objects/element_block_renderer.h"

namespace nivra::nivra_render_text::text_render {

// Rows of a table body and of a table heading: a line feed after every row but the last.
class RenderActualTableRow final : public ElementBlockRenderer {
  public:
    void fmt(std::string& out) const override { out += "RenderActualTableRow"; }
    void start(std::string&) const override {}
    void end(std::string&) const override {}
    void separator_start(std::string&) const override {}
    void separator_end(std::string& out) const override { out += '\n'; }
};

// Cells of a row: a tab before every cell but the first.
class RenderActualTableEntry final : public ElementBlockRenderer {
  public:
    void fmt(std::string& out) const override { out += "RenderActualTableEntry"; }
    void start(std::string&) const override {}
    void end(std::string&) const override {}
    void separator_start(std::string& out) const override { out += '\t'; }
    void separator_end(std::string&) const override {}
};

// The heading part of a table: a line feed before the body rows.
class RenderActualTableHeading final : public ElementBlockRenderer {
  public:
    void fmt(std::string& out) const override { out += "RenderActualTableHeading"; }
    void start(std::string&) const override {}
    void end(std::string&) const override {}
    void separator_start(std::string&) const override {}
    void separator_end(std::string& out) const override { out += '\n'; }
};

class RenderActualIndent final : public ElementBlockRenderer {
  public:
    explicit RenderActualIndent(std::string indent) : indent_(std::move(indent)) {}

    void fmt(std::string& out) const override;
    void start(std::string& out) const override { out += indent_; }
    void end(std::string&) const override {}
    void separator_start(std::string&) const override {}
    void separator_end(std::string&) const override {}

  private:
    std::string indent_;
};

class RenderActualBulletEntry final : public ElementBlockRenderer {
  public:
    explicit RenderActualBulletEntry(std::string bullet) : bullet_(std::move(bullet)) {}

    void fmt(std::string& out) const override;
    void start(std::string& out) const override {
        out += bullet_;
        out += ' ';
    }
    void end(std::string&) const override {}
    void separator_start(std::string& out) const override { out += '\n'; }
    void separator_end(std::string&) const override {}

  private:
    std::string bullet_;
};

// The start of a heading line: "#" level + 1 times and a blank.
struct RenderActualHeading {
    std::uint8_t heading;

    void start(std::string& out) const {
        out.append(static_cast<std::size_t>(heading) + 1, '#');
        out += ' ';
    }
};

}  // namespace nivra::nivra_render_text::text_render
