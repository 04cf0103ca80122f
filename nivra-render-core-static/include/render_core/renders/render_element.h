#pragma once

// The template renderers: a block or property renderer whose output is nothing but lists of
// fragments, and the two renderers that write nothing.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "render_core/renders/element_fragment.h"
#include "render_core/renders/element_renderers.h"

namespace nivra {

// The four fragment lists of a block template. One record serves both fragment kinds: the
// HTML renderer's blocks hold `ElementFragment` lists, the plain-text writer wraps blocks in
// `HtmlFragment` lists.
template <typename Fragment>
struct BlockTemplate {
    std::vector<Fragment> start;
    std::vector<Fragment> end;
    std::vector<Fragment> separator_start;
    std::vector<Fragment> separator_end;
};

template <typename Fragment>
class BasicRenderElementBlock final : public BlockRenderer {
  public:
    explicit BasicRenderElementBlock(BlockTemplate<Fragment> fragments)
        : fragments_(std::move(fragments)) {}

    static std::unique_ptr<BlockRenderer> boxed(BlockTemplate<Fragment> fragments) {
        return std::make_unique<BasicRenderElementBlock>(std::move(fragments));
    }

    const BlockTemplate<Fragment>& fragments() const noexcept { return fragments_; }

    void fmt(std::string& out) const override;
    void start(const Block& block, std::string& out) const override;
    void end(const Block& block, std::string& out) const override;
    void separator_start(const Block& block, std::string& out) const override;
    void separator_end(const Block& block, std::string& out) const override;

  private:
    BlockTemplate<Fragment> fragments_;
};

using RenderElementBlock = BasicRenderElementBlock<ElementFragment>;
extern template class BasicRenderElementBlock<ElementFragment>;
extern template class BasicRenderElementBlock<HtmlFragment>;

struct PropertyTemplate {
    std::vector<ElementFragment> start;
    std::vector<ElementFragment> end;
};

class RenderElementProperty final : public PropertyRenderer {
  public:
    explicit RenderElementProperty(PropertyTemplate fragments);

    static std::unique_ptr<PropertyRenderer> boxed(PropertyTemplate fragments);

    const PropertyTemplate& fragments() const noexcept { return fragments_; }

    void fmt(std::string& out) const override;
    void start(const PropertyElement& element, std::string& out) const override;
    void start_with_content(const PropertyElement& element, std::string_view content,
                            std::string& out) const override;
    void end(const PropertyElement& element, std::string& out) const override;
    // Only an `AttributeOrContent` piece of the start writes the content.
    bool reads_content() const noexcept override { return reads_content_; }

  private:
    PropertyTemplate fragments_;
    bool reads_content_;
};

// A property renderer that writes nothing; its debug form is "RenderNoopProperty".
class RenderNoopProperty final : public PropertyRenderer {
  public:
    static std::unique_ptr<PropertyRenderer> new_core();

    void fmt(std::string& out) const override;
    void start(const PropertyElement&, std::string&) const override {}
    void start_with_content(const PropertyElement&, std::string_view, std::string&) const override {
    }
    void end(const PropertyElement&, std::string&) const override {}
    bool reads_content() const noexcept override { return false; }
};

// The invalid-property renderer of every render set: an element that was not recognised
// loses its markup and keeps its content.
std::unique_ptr<InvalidPropertyRenderer> default_invalid_property_renderer();

}  // namespace nivra
