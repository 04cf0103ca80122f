#pragma once

// The element renderers that the markdown writer builds for each element it meets: fixed
// texts, computed from the walk's state when the element is reached.

#include <cstdint>
#include <string>
#include <string_view>

#include "render_core/renders/element_renderers.h"

namespace nivra {

class RenderBlockWrap final : public BlockRenderer {
  public:
    std::string start_text;
    std::string end_text;
    std::string between_start;
    std::string between_end;

    void fmt(std::string& out) const override;
    void start(const Block&, std::string& out) const override { out += start_text; }
    void end(const Block&, std::string& out) const override { out += end_text; }
    void separator_start(const Block&, std::string& out) const override { out += between_start; }
    void separator_end(const Block&, std::string& out) const override { out += between_end; }
};

class RenderPropertyWrap final : public PropertyRenderer {
  public:
    std::string start_text;
    std::string end_text;

    void fmt(std::string& out) const override;
    void start(const PropertyElement&, std::string& out) const override { out += start_text; }
    // The enclosed text is written by the walk itself; only the start text goes here.
    void start_with_content(const PropertyElement&, std::string_view,
                            std::string& out) const override {
        out += start_text;
    }
    void end(const PropertyElement&, std::string& out) const override { out += end_text; }
    bool reads_content() const noexcept override { return false; }
};

class RenderSectionNoop final : public SectionRenderer {
  public:
    void start(const Section&, std::string&) const override {}
    void end(const Section&, std::string&) const override {}
    void separator_start(const Section&, std::string&) const override {}
    void separator_end(const Section&, std::string&) const override {}
};

class RenderHeadingText final : public HeadingRenderer {
  public:
    std::string start_text;

    void start(std::uint8_t, std::string& out) const override { out += start_text; }
    void end(std::uint8_t, std::string&) const override {}
};

// A content element written as one computed text.
class RenderFixedText {
  public:
    std::string text;

    void fmt(std::string& out) const;
    void render(std::string& out) const { out += text; }
};

}  // namespace nivra
