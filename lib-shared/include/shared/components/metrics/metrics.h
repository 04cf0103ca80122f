#pragma once

// The registry of named timings for the metrics mode. Names are a module and an operation
// joined by a full stop ("parser.parse_str"). One registry is shared through `SharedMetrics`;
// every change happens under its mutex, held only for the single add, find or update.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "shared/components/sync/poison_mutex.h"
#include "shared/components/trace/timer.h"

namespace nivra {

struct Metric {
    std::string name;
    Timer timer;
    // 0 for an entry begun by `Metrics::start`, 1 for one the front end reports whole.
    std::uint64_t origin = 0;

    std::string format_elapsed() const { return timer.format_elapsed(); }
};

class Metrics {
  public:
    // Appends a running entry under the name. The reference lives until the next change.
    Metric& start(std::string_view name);
    // Indexes the metric under `name` (not its own name field), replacing an earlier entry
    // of that name in the index, and appends it.
    Metric& add(std::string_view name, Metric metric);
    // The newest entry of that name.
    Metric* find(std::string_view name);
    const Metric* find(std::string_view name) const;
    // Stops the newest entry of that name; nothing when there is none.
    void stop(std::string_view name);
    // Removes every entry; the list keeps its capacity.
    void clear();

    const std::string& name() const noexcept { return name_; }
    const std::vector<Metric>& entries() const noexcept { return entries_; }

  private:
    std::string name_;
    std::vector<Metric> entries_;
    std::map<std::string, std::size_t, std::less<>> index_;
};

using SharedMetrics = std::shared_ptr<PoisonMutex<Metrics>>;

namespace metrics {

inline constexpr std::string_view log_target = "metrics";

SharedMetrics create_shared();
// Under the lock, `Metrics::start`; nothing when the registry is poisoned or absent.
void start(const SharedMetrics& metrics, std::string_view name);
// Under the lock, `Metrics::stop`; nothing when the registry is poisoned or absent.
void stop(const SharedMetrics& metrics, std::string_view name);

// One log line of an entry: the name left-aligned in 34 columns, then the elapsed text
// right-aligned in 25; longer texts are not cut.
std::string format_line(const Metric& metric);
// Writes one info record per entry, in order, to the target "metrics", then clears the
// registry. The caller holds the lock.
void log_and_clear(Metrics& metrics);

}  // namespace metrics
}  // namespace nivra
