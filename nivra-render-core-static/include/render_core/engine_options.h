#pragma once

// The run settings that the engine factory hands to every factory of the engine (store,
// readers, parsers, indexer, searcher, renderers). A factory adds a timing layer when the
// metrics handle is present and a trace layer when `trace` is set.

#include <cstdint>

#include "shared/components/metrics/metrics.h"

namespace nivra {

struct EngineOptions {
    // Empty unless the metrics flag is set.
    SharedMetrics metrics;
    bool debug = false;
    bool trace = false;
    // The markup parser's arrangement of its line processing: 3 by default, 1 when a
    // show-private option is given.
    std::uint8_t show_private = 3;
};

}  // namespace nivra
