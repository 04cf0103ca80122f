/*
 * Puts a trace scope around the calls of another renderer and passes arguments and results through
 * unchanged. Each method names the renderer component and itself, then calls the same method of
 * inner_.
 */
#include "render_core/renders/renderer_trace.h"

#include "shared/components/layers/layer_scope.h"

namespace nivra {

std::string TracedRenderer::render(const Document& document) const {
    // Declared before the call so that it is destroyed after it, also when the inner renderer
    // throws. The trace thus spans the whole inner call, layers below included.
    layer_scope::Trace scope("renderer", "render");
    return inner_->render(document);
}

std::string TracedRenderer::render_all(const NodeList& nodes) const {
    layer_scope::Trace scope("renderer", "render_all");
    return inner_->render_all(nodes);
}

void TracedRenderer::render_all_to(const NodeList& nodes, std::string& out) const {
    layer_scope::Trace scope("renderer", "render_all_to");
    inner_->render_all_to(nodes, out);
}

std::vector<std::string> TracedRenderer::render_children(const NodeList& nodes) const {
    layer_scope::Trace scope("renderer", "render_children");
    return inner_->render_children(nodes);
}

std::string TracedRenderer::render_container(const Container& container) const {
    layer_scope::Trace scope("renderer", "render_container");
    return inner_->render_container(container);
}

void TracedRenderer::render_container_to(const Container& container, std::string& out) const {
    layer_scope::Trace scope("renderer", "render_container_to");
    inner_->render_container_to(container, out);
}

}  // namespace nivra
