#include "render_core/renders/renderer_factory.h"

#include "render_core/renders/renderer_meter.h"
#include "render_core/renders/renderer_trace.h"

namespace nivra::nivra_render_core_static {

std::unique_ptr<Renderer> layer_renderer(const SharedMetrics& metrics, bool trace,
                                         std::unique_ptr<Renderer> inner) {
    std::unique_ptr<Renderer> renderer = std::move(inner);
    if (metrics) {
        renderer = std::make_unique<MeteredRenderer>(std::move(renderer), metrics);
    }
    if (trace) {
        renderer = std::make_unique<TracedRenderer>(std::move(renderer));
    }
    return renderer;
}

}  // namespace nivra::nivra_render_core_static
