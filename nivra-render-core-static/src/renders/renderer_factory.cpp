/*
 * Takes ownership of a renderer and passes it through the shared layer stack, which is given the
 * metered and traced wrapper types, the metrics and the trace flag.
 */
#include "render_core/renders/renderer_factory.h"

#include "render_core/renders/renderer_meter.h"
#include "render_core/renders/renderer_trace.h"
#include "shared/components/layers/layer_stack.h"

namespace nivra::nivra_render_core_static {

std::unique_ptr<Renderer> layer_renderer(const SharedMetrics& metrics, bool trace,
                                         std::unique_ptr<Renderer> inner) {
    return layer_stack::wrap<Renderer, MeteredRenderer, TracedRenderer>(std::move(inner), metrics,
                                                                        trace);
}

}  // namespace nivra::nivra_render_core_static
