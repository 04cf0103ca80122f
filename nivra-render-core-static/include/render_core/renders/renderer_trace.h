#pragma once

// The trace layer of a renderer: an entry and an exit line with the duration around every
// operation ("b    >>  renderer.render_all").

#include <memory>

#include "render_core/renders/renderer.h"

namespace nivra {

class TracedRenderer final : public Renderer {
  public:
    explicit TracedRenderer(std::unique_ptr<Renderer> inner) : inner_(std::move(inner)) {}

    std::string render(const Document& document) const override;
    std::string render_all(const NodeList& nodes) const override;
    void render_all_to(const NodeList& nodes, std::string& out) const override;
    std::vector<std::string> render_children(const NodeList& nodes) const override;
    std::string render_container(const Container& container) const override;
    void render_container_to(const Container& container, std::string& out) const override;

  private:
    std::unique_ptr<Renderer> inner_;
};

}  // namespace nivra
