#pragma once

// What an output format implements: one renderer per block element, per property element
// and per kind of content. Every operation appends to the output it is given; none fails,
// and none keeps state between calls, so one renderer serves every walk at once.

#include <cstdint>
#include <string>
#include <string_view>

namespace nivra {

struct Block;
struct PropertyElement;
struct InvalidElement;
struct Section;
class Source;
struct ImageLocations;

class BlockRenderer {
  public:
    virtual ~BlockRenderer() = default;
    // The renderer's debug form: its type name, for template renderers with its fields.
    virtual void fmt(std::string& out) const = 0;
    virtual void start(const Block& block, std::string& out) const = 0;
    virtual void end(const Block& block, std::string& out) const = 0;
    // Written ahead of a block that is not the first node of its list.
    virtual void separator_start(const Block& block, std::string& out) const = 0;
    // Written behind a block that is not the last node of its list.
    virtual void separator_end(const Block& block, std::string& out) const = 0;
};

class PropertyRenderer {
  public:
    virtual ~PropertyRenderer() = default;
    virtual void fmt(std::string& out) const = 0;
    virtual void start(const PropertyElement& element, std::string& out) const = 0;
    // Called instead of `start` for elements that need their content: `content` is the
    // plain text the element encloses.
    virtual void start_with_content(const PropertyElement& element, std::string_view content,
                                    std::string& out) const = 0;
    virtual void end(const PropertyElement& element, std::string& out) const = 0;
    // Whether `start_with_content` looks at the content at all. The walk collects the
    // enclosed text only for renderers that do, since collecting costs time in proportion to
    // everything the element encloses, and elements nest.
    virtual bool reads_content() const noexcept { return true; }
};

class SectionRenderer {
  public:
    virtual ~SectionRenderer() = default;
    virtual void start(const Section& section, std::string& out) const = 0;
    virtual void end(const Section& section, std::string& out) const = 0;
    virtual void separator_start(const Section& section, std::string& out) const = 0;
    virtual void separator_end(const Section& section, std::string& out) const = 0;
};

class HeadingRenderer {
  public:
    virtual ~HeadingRenderer() = default;
    virtual void start(std::uint8_t level, std::string& out) const = 0;
    virtual void end(std::uint8_t level, std::string& out) const = 0;
};

class TaglineRenderer {
  public:
    virtual ~TaglineRenderer() = default;
    virtual void start(std::string& out) const = 0;
    virtual void end(std::string& out) const = 0;
};

class InvalidPropertyRenderer {
  public:
    virtual ~InvalidPropertyRenderer() = default;
    virtual void start(const InvalidElement& element, std::string& out) const = 0;
    virtual void end(const InvalidElement& element, std::string& out) const = 0;
};

class CheckRenderer {
  public:
    virtual ~CheckRenderer() = default;
    virtual void render(bool checked, std::string& out) const = 0;
};

class DividerLineRenderer {
  public:
    virtual ~DividerLineRenderer() = default;
    virtual void render(std::string& out) const = 0;
};

class HtmlContentRenderer {
  public:
    virtual ~HtmlContentRenderer() = default;
    virtual void render(std::string_view html, std::string& out) const = 0;
};

class ImageRenderer {
  public:
    virtual ~ImageRenderer() = default;
    // `locations` are the render call's rules for where images point.
    virtual void render(const Source& source, const ImageLocations& locations,
                        std::string& out) const = 0;
};

class LineBreakRenderer {
  public:
    virtual ~LineBreakRenderer() = default;
    virtual void render(bool carriage_return, std::string& out) const = 0;
};

class TextContentRenderer {
  public:
    virtual ~TextContentRenderer() = default;
    virtual void render(std::string_view text, std::string& out) const = 0;
};

}  // namespace nivra
