#include "indexer/search/search_trace.h"

#include "shared/components/trace/timer.h"
#include "shared/components/trace/trace_log.h"

namespace nivra {

std::optional<std::vector<std::uint64_t>> SearchTrace::search(std::string_view query,
                                                              const std::vector<std::uint64_t>& ids,
                                                              const WordIndex& index) const {
    Timer timer = Timer::start();
    trace_log::enter_inner("search", "search");
    auto result = inner_->search(query, ids, index);
    timer.stop();
    trace_log::exit_inner("search", "search", timer);
    return result;
}

}  // namespace nivra
