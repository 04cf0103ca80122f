/*
 * Keeps timed entries in the order they were added and finds the latest one of a name through an
 * index of positions. The shared versions lock around a single start or stop and do nothing when
 * the pointer is null or the lock gives no guard. Finally each entry becomes one padded log line
 * and the collection is emptied.
 */
#include "shared/components/metrics/metrics.h"

#include <fmt/format.h>

#include "shared/components/logging/logging.h"
#include "shared/utils/utf8.h"

namespace nivra {

Metric& Metrics::start(std::string_view name) {
    return add(name, Metric{std::string(name), Timer::start(), 0});
}

Metric& Metrics::add(std::string_view name, Metric metric) {
    // The push_back below puts the entry at this position. A repeated name moves the index to the
    // new entry while the older one stays and is still logged: after adding "a", "b", "a" the
    // index maps "a" to 2.
    const auto position = entries_.size();
    if (auto found = index_.find(name); found != index_.end()) {
        found->second = position;
    } else {
        index_.emplace(std::string(name), position);
    }
    entries_.push_back(std::move(metric));
    return entries_.back();
}

Metric* Metrics::find(std::string_view name) {
    const auto found = index_.find(name);
    if (found == index_.end() || found->second >= entries_.size()) {
        return nullptr;
    }
    return &entries_[found->second];
}

const Metric* Metrics::find(std::string_view name) const {
    return const_cast<Metrics*>(this)->find(name);
}

void Metrics::stop(std::string_view name) {
    if (auto* metric = find(name)) {
        metric->timer.stop();
    }
}

void Metrics::clear() {
    entries_.clear();
    index_.clear();
}

namespace metrics {

SharedMetrics create_shared() {
    return std::make_shared<PoisonMutex<Metrics>>();
}

void start(const SharedMetrics& metrics, std::string_view name) {
    if (!metrics) {
        return;
    }
    if (auto guard = metrics->lock("metrics::start")) {
        (*guard)->start(name);
    }
}

void stop(const SharedMetrics& metrics, std::string_view name) {
    if (!metrics) {
        return;
    }
    if (auto guard = metrics->lock("metrics::stop")) {
        (*guard)->stop(name);
    }
}

namespace {

constexpr std::size_t name_width = 34;
constexpr std::size_t elapsed_width = 25;

// fmt's width counts East Asian wide characters as two columns; the summary counts
// characters.
std::size_t code_points(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t pos = 0; pos < text.size(); ++count) {
        utf8::decode(text, pos);
    }
    return count;
}

std::string blanks_to(std::size_t width, std::string_view text) {
    const auto length = code_points(text);
    // Testing first avoids an unsigned wrap-around: text that fills the width gets no blanks and
    // is not cut.
    return std::string(length < width ? width - length : 0, ' ');
}

}  // namespace

// The name is left-aligned in 34 columns and the time right-aligned in the next 25: a name of 4
// characters and a time of 5 have 30 + 20 blanks between them.
std::string format_line(const Metric& metric) {
    const auto elapsed = metric.format_elapsed();
    std::string line = metric.name;
    line += blanks_to(name_width, metric.name);
    line += blanks_to(elapsed_width, elapsed);
    line += elapsed;
    return line;
}

void log_and_clear(Metrics& metrics) {
    for (const auto& metric : metrics.entries()) {
        logging::info(log_target, "{}", format_line(metric));
    }
    metrics.clear();
}

}  // namespace metrics
}  // namespace nivra
