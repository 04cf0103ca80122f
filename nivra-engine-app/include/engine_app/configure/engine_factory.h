#pragma once

// Wires the document engine from the run flags and hands out its services, each built with
// the same timing and trace settings.

#include <memory>

#include "indexer/search/search.h"
#include "shared/components/metrics/metrics.h"

namespace nivra::engine_factory {

inline constexpr std::string_view log_target = "nivra_engine_app::configure::engine_factory";

// A search core, inside a timing layer when a metrics handle is given (non-empty) and a trace
// layer (outermost) when tracing is on. The debug flag adds nothing.
std::unique_ptr<Search> build_search(const SharedMetrics& metrics, bool trace);

}  // namespace nivra::engine_factory
