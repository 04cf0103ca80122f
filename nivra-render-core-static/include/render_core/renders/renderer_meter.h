#pragma once

// The timing layer of a renderer: every operation is timed in the metrics registry as
// "renderer." and the operation's name.

#include <memory>

#include "render_core/renders/renderer.h"
#include "shared/components/metrics/metrics.h"

namespace nivra {

class MeteredRenderer final : public Renderer {
  public:
    MeteredRenderer(std::unique_ptr<Renderer> inner, SharedMetrics metrics)
        : inner_(std::move(inner)), metrics_(std::move(metrics)) {}

    std::string render(const Document& document) const override;
    std::string render_all(const NodeList& nodes) const override;
    void render_all_to(const NodeList& nodes, std::string& out) const override;
    std::vector<std::string> render_children(const NodeList& nodes) const override;
    std::string render_container(const Container& container) const override;
    void render_container_to(const Container& container, std::string& out) const override;

  private:
    std::unique_ptr<Renderer> inner_;
    SharedMetrics metrics_;
};

}  // namespace nivra
