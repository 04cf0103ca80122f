/*
 * Logs a failed mutex acquisition as two error lines, first where it happened and then the poison
 * error itself.
 */
#include "document_manager/utils/mutex.h"

#include "shared/components/logging/logging.h"

namespace nivra::mutex::detail {

void log_failure(std::string_view label, const PoisonError& error) {
    logging::error(log_target, "An error occurred in {}. Couldn't acquire mutex lock.", label);
    logging::error(log_target, "Mutex lock error: {}", error.to_string());
}

}  // namespace nivra::mutex::detail
