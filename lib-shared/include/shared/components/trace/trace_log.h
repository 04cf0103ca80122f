#pragma once

// Entry and exit lines of measured calls, written at trace level to the target "trace".
// Every message starts with a nine-character prefix ("b" marks the back end), then
// object "." operation and, for some writers, a tail.
//
// The level test is inline so that trace layers cost one relaxed load when tracing is off;
// then nothing is formatted and an exit writer never reads its timer.

#include <string_view>

#include "shared/components/logging/logging.h"
#include "shared/components/trace/timer.h"

namespace nivra::trace_log {

inline constexpr std::string_view target = "trace";

namespace detail {
// prefix, object, ".", operation, then the tail.
void write_line(std::string_view prefix, std::string_view object, std::string_view operation,
                std::string_view tail = {});
// The same with the tail " duration=" and the timer's elapsed text.
void write_exit(std::string_view prefix, std::string_view object, std::string_view operation,
                const Timer& timer);
// "b        " object "." operation "  Params: " parameters.
void write_params(std::string_view object, std::string_view operation, std::string_view parameters);
}  // namespace detail

inline bool enabled() noexcept {
    return logging::enabled(logging::Level::trace);
}

// A command's entry: "b   >>>> object.operation".
inline void enter(std::string_view object, std::string_view operation) {
    if (enabled()) {
        detail::write_line("b   >>>> ", object, operation);
    }
}

// A command's exit: "b   <<<< object.operation duration=<elapsed>".
inline void exit(std::string_view object, std::string_view operation, const Timer& timer) {
    if (enabled()) {
        detail::write_exit("b   <<<< ", object, operation, timer);
    }
}

// A service layer's entry: "b    >>  object.operation".
inline void enter_inner(std::string_view object, std::string_view operation) {
    if (enabled()) {
        detail::write_line("b    >>  ", object, operation);
    }
}

// A service layer's exit: "b    <<  object.operation duration=<elapsed>".
inline void exit_inner(std::string_view object, std::string_view operation, const Timer& timer) {
    if (enabled()) {
        detail::write_exit("b    <<  ", object, operation, timer);
    }
}

// A service layer's exit without a duration: "b    <<  object.operation " (one blank).
inline void exit_inner_plain(std::string_view object, std::string_view operation) {
    if (enabled()) {
        detail::write_line("b    <<  ", object, operation, " ");
    }
}

// A start-up task's entry: "b >>>>>> object.operation".
inline void enter_outer(std::string_view object, std::string_view operation) {
    if (enabled()) {
        detail::write_line("b >>>>>> ", object, operation);
    }
}

// A start-up task's exit, without a duration: "b <<<<<< object.operation".
inline void exit_outer(std::string_view object, std::string_view operation) {
    if (enabled()) {
        detail::write_line("b <<<<<< ", object, operation);
    }
}

// The arguments of a call, right after its entry line:
// "b        object.operation  Params: <parameters>".
inline void params(std::string_view object, std::string_view operation,
                   std::string_view parameters) {
    if (enabled()) {
        detail::write_params(object, operation, parameters);
    }
}

}  // namespace nivra::trace_log
