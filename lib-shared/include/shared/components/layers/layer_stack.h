#pragma once

// The layers a service gets from the run settings, stacked the one way every factory stacks
// them: the meter layer when a timings registry is given, then the trace layer when tracing is
// asked for, the core innermost. Calls go trace, meter, core, so the trace exit line also times
// the meter layer.

#include <memory>
#include <utility>

#include "shared/components/metrics/metrics.h"

namespace nivra::layer_stack {

// `Interface` is named, not deduced, so that a core of its derived type converts on the way in.
// `MeterLayer` takes the inner instance and the registry, `TraceLayer` the inner instance.
template <typename Interface, typename MeterLayer, typename TraceLayer>
std::unique_ptr<Interface> wrap(std::unique_ptr<Interface> core, const SharedMetrics& metrics,
                                bool trace) {
    std::unique_ptr<Interface> service = std::move(core);
    if (metrics) {
        service = std::make_unique<MeterLayer>(std::move(service), metrics);
    }
    if (trace) {
        service = std::make_unique<TraceLayer>(std::move(service));
    }
    return service;
}

}  // namespace nivra::layer_stack
