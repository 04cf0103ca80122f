/*
 * Turns the caller's settings into a core client and passes it to the shared layer stack with the
 * meter and trace types. The system information is read once here, so every send of one client
 * reports the same values.
 */
#include "feedback/feedback_factory.h"

#include "feedback/feedback_manager_core.h"
#include "feedback/feedback_manager_meter.h"
#include "feedback/feedback_manager_trace.h"
#include "shared/components/layers/layer_stack.h"

namespace nivra::feedback::feedback_factory {

std::unique_ptr<FeedbackManager> create(const AppInfo& app, std::string_view endpoint,
                                        std::uint64_t timeout_seconds,
                                        std::uint32_t timeout_nanoseconds,
                                        const SharedMetrics& metrics, bool trace,
                                        std::optional<std::string> ca_file) {
    // The sum is cut to whole milliseconds: 1 s and 500,999,999 ns give 1500 ms, and less than 1
    // ms gives 0.
    const auto timeout = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::seconds(timeout_seconds) + std::chrono::nanoseconds(timeout_nanoseconds));
    return layer_stack::wrap<FeedbackManager, FeedbackManagerMeter, FeedbackManagerTrace>(
        std::make_unique<FeedbackManagerCore>(app, SystemInfo::current(), std::string(endpoint),
                                              timeout, std::move(ca_file)),
        metrics, trace);
}

}  // namespace nivra::feedback::feedback_factory
