#pragma once

// The block renderer that writes nothing. The core's property renderer that writes nothing,
// `RenderNoopProperty` (render_core/renders/render_element.h), is its counterpart.

#include <memory>
#include <string>

#include "content/render_objects/element_block_renderer.h"

namespace nivra {

class RenderNoopBlock final : public ElementBlockRenderer {
  public:
    static std::unique_ptr<ElementBlockRenderer> create();

    // "RenderNoopBlock".
    void fmt(std::string& out) const override;
    void start(std::string&) const override {}
    void end(std::string&) const override {}
    void separator_start(std::string&) const override {}
    void separator_end(std::string&) const override {}
};

}  // namespace nivra
