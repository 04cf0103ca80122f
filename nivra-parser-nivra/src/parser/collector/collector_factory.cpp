/*
 * Creates the collector for a parse: a CollectorCore that writes to the caller's lists, returned
 * as it is or, with trace set, owned by a TracedCollector that forwards to it.
 */
#include <memory>

#include "parser_nivra/parser/collector/collector.h"
#include "parser_nivra/parser/collector/collector_core.h"
#include "parser_nivra/parser/collector/collector_trace.h"

namespace nivra::collector {

std::unique_ptr<Collector> create_collector(bool trace, NodeList& root_nodes,
                                            Metadata& root_metadata,
                                            std::vector<MarkupError>& errors,
                                            std::uint64_t first_section_id,
                                            std::vector<std::uint64_t>& section_starts) {
    // Constructing the core already opens the first section, so that step lies outside the
    // wrapper's trace scopes.
    auto core = std::make_unique<CollectorCore>(root_nodes, root_metadata, errors, first_section_id,
                                                section_starts);
    if (!trace) {
        return core;
    }
    return std::make_unique<TracedCollector>(std::move(core));
}

}  // namespace nivra::collector
