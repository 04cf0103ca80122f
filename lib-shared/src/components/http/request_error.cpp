/*
 * Turns the outcome of an HTTPS call into a RequestError and errors into readable text. A Failure
 * goes through map_error and a completed answer through check_status; map_outcome chooses between
 * them, and post_json_once applies it to a single POST.
 */
#include "shared/components/http/request_error.h"

#include <fmt/format.h>

#include "shared/utils/overloaded.h"

namespace nivra::https {

std::string RequestError::to_string() const {
    switch (kind) {
        case Kind::bad_client:
            return "Bad client: " + text;
        case Kind::bad_request:
            return "Bad request: " + text;
        case Kind::bad_status:
            return fmt::format("Bad Status {}: {}", status, text);
        case Kind::connection_failed:
            return "Connection failed: " + text;
        // The one kind whose text is left out; map_error leaves it empty as well.
        case Kind::request_timeout:
            return "Request timeout";
        case Kind::network:
            break;
    }
    // Reached by the network kind through its break.
    return "Network error: " + text;
}

RequestError map_error(const Failure& failure) {
    switch (failure.kind) {
        case FailureKind::bad_client:
            return {RequestError::Kind::bad_client, failure.text};
        case FailureKind::connection_failed:
            return {RequestError::Kind::connection_failed, failure.text};
        case FailureKind::bad_request:
            return {RequestError::Kind::bad_request, failure.text};
        case FailureKind::timeout:
            return {RequestError::Kind::request_timeout, {}};
        case FailureKind::network:
        // File failures have no kind of their own and are reported as network, with their text
        // kept.
        case FailureKind::file:
            break;
    }
    return {RequestError::Kind::network, failure.text};
}

// Statuses outside 400 to 599, such as 204 or 302, pass. The range also guarantees that the cast
// to 16 bits loses nothing. A 404 prints as "Bad Status 404: HTTP status 404".
std::expected<void, RequestError> check_status(long status) {
    if (status >= 400 && status <= 599) {
        return std::unexpected(RequestError{RequestError::Kind::bad_status,
                                            fmt::format("HTTP status {}", status),
                                            static_cast<std::uint16_t>(status)});
    }
    return {};
}

// Only success or the error is kept; the body of the answer is dropped.
std::expected<void, RequestError> map_outcome(const std::expected<Response, Failure>& outcome) {
    if (!outcome) {
        return std::unexpected(map_error(outcome.error()));
    }
    return check_status(outcome->status);
}

std::expected<void, RequestError> post_json_once(std::string_view url, std::string_view body,
                                                 const ClientOptions& options) {
    // Works on a copy, so the caller's options stay as they are. Zero turns redirect following off
    // in Request::open, so the body goes to the given address only and a 307 arrives here as the
    // final status.
    ClientOptions no_redirects = options;
    no_redirects.max_redirects = 0;
    return map_outcome(post_json(url, body, no_redirects));
}

std::string SendError::to_string() const {
    // The prefix is put before the inner text, so a time-out reads "Network error: Request
    // timeout".
    return std::visit(
        Overloaded{
            [](const ValidationErrors& errors) {
                return "Validation error: " + errors.to_string();
            },
            [](const RequestError& error) { return "Network error: " + error.to_string(); },
        },
        cause);
}

}  // namespace nivra::https
