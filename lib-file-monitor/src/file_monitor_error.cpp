/*
 * Turns the monitor's errors into text for logs and callers. Display supplies one overload for
 * each alternative of FileMonitorError, and std::visit picks the one that matches the stored
 * error. A start error is written like a struct dump instead, with its message quoted and escaped
 * by string_literal.
 */
#include "file_monitor/file_monitor_error.h"

#include <fmt/format.h>

#include "file_monitor/utils/path_text.h"

namespace nivra::file_monitor {

namespace {

// std::visit needs a match for each alternative, so a new error type without an overload here does
// not compile.
struct Display {
    // The wrapped IoError is left out of the text, so a caller that needs the cause has to read
    // the error field.
    std::string operator()(const monitor_error::Io&) const { return "I/O error"; }
    std::string operator()(const monitor_error::WatchNotFound& e) const {
        return "path was not being watched: " + path_text(e.path);
    }
    std::string operator()(const monitor_error::ParentNotFound& e) const {
        return "parent path not found: " + path_text(e.path);
    }
    std::string operator()(const monitor_error::PathNotFound& e) const {
        return "path not found or inaccessible: " + path_text(e.path);
    }
    std::string operator()(const monitor_error::PermissionDenied& e) const {
        return "permission denied: " + path_text(e.path);
    }
    std::string operator()(const monitor_error::WatchLimitReached&) const {
        return "OS watch limit reached";
    }
    std::string operator()(const monitor_error::Other& e) const { return "Other: " + e.message; }
    std::string operator()(const monitor_error::MonitorUnavailable&) const {
        return "Monitor unavailable (monitor channel closed)";
    }
    std::string operator()(const monitor_error::ResponseUnavailable&) const {
        return "Monitor response unavailable (oneshot channel closed unexpectedly)";
    }
};

// The message as a string literal would show it.
std::string string_literal(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
                    out += fmt::format("\\u{{{:x}}}", static_cast<unsigned char>(c));
                } else {
                    out += c;
                }
        }
    }
    out += '"';
    return out;
}

}  // namespace

std::string FileMonitorError::to_string() const {
    // The cast hands std::visit the std::variant base itself instead of the class derived from it.
    return std::visit(Display{}, static_cast<const variant&>(*this));
}

std::string FileMonitorStartError::to_string() const {
    return "WatchCreateFailed { message: " +
           string_literal(std::get<WatchCreateFailed>(*this).message) + " }";
}

}  // namespace nivra::file_monitor
