/*
 * Creates a block renderer and appends its fixed debug name to the output.
 */
#include "content/render_objects/render_noop_block.h"

namespace nivra {

std::unique_ptr<ElementBlockRenderer> RenderNoopBlock::create() {
    return std::make_unique<RenderNoopBlock>();
}

void RenderNoopBlock::fmt(std::string& out) const {
    out += "RenderNoopBlock";
}

}  // namespace nivra
