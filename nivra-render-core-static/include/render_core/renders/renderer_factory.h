#pragma once

// Stacks the layers that the run settings ask for around a renderer.

#include <memory>

#include "render_core/renders/renderer.h"
#include "shared/components/metrics/metrics.h"

namespace nivra::nivra_render_core_static {

// The timing layer when `metrics` is set, then the trace layer when `trace` is set; calls go
// trace layer, timing layer, inner renderer.
std::unique_ptr<Renderer> layer_renderer(const SharedMetrics& metrics, bool trace,
                                         std::unique_ptr<Renderer> inner);

}  // namespace nivra::nivra_render_core_static
