#pragma once

// A block renderer that writes the fragment lists of a block template with the attributes
// of the block it wraps. It borrows both: the block and the template must outlive it.

#include <memory>
#include <string>

#include "content/data/types/block.h"
#include "content/render_objects/element_block_renderer.h"
#include "render_core/renders/element_fragment.h"
#include "render_core/renders/render_element.h"

namespace nivra {

class WrappedElementBlock final : public ElementBlockRenderer {
  public:
    WrappedElementBlock(const Block& block, const BlockTemplate<HtmlFragment>& render) noexcept
        : block_(&block), render_(&render) {}

    static std::unique_ptr<ElementBlockRenderer> create(const Block& block,
                                                        const BlockTemplate<HtmlFragment>& render);

    // "WrappedElementBlock { block: …, render: … }" with the block's and the template's debug
    // texts.
    void fmt(std::string& out) const override;
    void start(std::string& out) const override;
    void end(std::string& out) const override;
    void separator_start(std::string& out) const override;
    void separator_end(std::string& out) const override;

  private:
    const Block* block_;
    const BlockTemplate<HtmlFragment>* render_;
};

}  // namespace nivra
