/*
 * Puts a metering scope around the calls of another renderer and passes arguments and results
 * through unchanged. Each method opens a scope under its own name and then calls the same method
 * of inner_.
 */
#include "render_core/renders/renderer_meter.h"

#include "shared/components/layers/layer_scope.h"

namespace nivra {

std::string MeteredRenderer::render(const Document& document) const {
    // The scope must be a named local: it then lives until the inner call has returned or thrown,
    // whereas an unnamed temporary would end before the call began.
    layer_scope::Meter scope(metrics_, "renderer.render");
    return inner_->render(document);
}

std::string MeteredRenderer::render_all(const NodeList& nodes) const {
    layer_scope::Meter scope(metrics_, "renderer.render_all");
    return inner_->render_all(nodes);
}

void MeteredRenderer::render_all_to(const NodeList& nodes, std::string& out) const {
    layer_scope::Meter scope(metrics_, "renderer.render_all_to");
    inner_->render_all_to(nodes, out);
}

std::vector<std::string> MeteredRenderer::render_children(const NodeList& nodes) const {
    layer_scope::Meter scope(metrics_, "renderer.render_children");
    return inner_->render_children(nodes);
}

std::string MeteredRenderer::render_container(const Container& container) const {
    layer_scope::Meter scope(metrics_, "renderer.render_container");
    return inner_->render_container(container);
}

void MeteredRenderer::render_container_to(const Container& container, std::string& out) const {
    layer_scope::Meter scope(metrics_, "renderer.render_container_to");
    inner_->render_container_to(container, out);
}

}  // namespace nivra
