/*
 * Builds lines of prefix, object, dot, operation and tail and logs them at trace level; exit lines
 * end with the elapsed time, parameter lines with the parameters.
 */
#include "shared/components/trace/trace_log.h"

#include <string>

namespace nivra::trace_log::detail {

void write_line(std::string_view prefix, std::string_view object, std::string_view operation,
                std::string_view tail) {
    std::string message;
    // The 1 is for the dot; reserving the full size lets the appends run without another
    // allocation.
    message.reserve(prefix.size() + object.size() + 1 + operation.size() + tail.size());
    message.append(prefix).append(object).append(".").append(operation).append(tail);
    logging::write(logging::Level::trace, target, message);
}

void write_exit(std::string_view prefix, std::string_view object, std::string_view operation,
                const Timer& timer) {
    write_line(prefix, object, operation, " duration=" + timer.format_elapsed());
}

void write_params(std::string_view object, std::string_view operation,
                  std::string_view parameters) {
    write_line("b        ", object, operation, std::string("  Params: ").append(parameters));
}

}  // namespace nivra::trace_log::detail
