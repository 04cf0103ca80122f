#pragma once

// How the telemetry, feedback and update services report a failed request: the client's
// failure or an error status, with one display text per kind, and a service's failure as a
// whole, which may also be a form that did not validate.

#include <cstdint>
#include <expected>
#include <string>
#include <string_view>
#include <variant>

#include "shared/components/http/https_client.h"
#include "shared/utils/data.h"

namespace nivra::https {

struct RequestError {
    enum class Kind {
        bad_client,
        bad_request,
        bad_status,
        connection_failed,
        request_timeout,
        network
    };

    Kind kind = Kind::network;
    // The client's description of the failure; for a bad status the status message.
    std::string text;
    // Only for a bad status.
    std::uint16_t status = 0;

    // "Bad client: …", "Bad request: …", "Bad Status <status>: …", "Connection failed: …",
    // "Request timeout" or "Network error: …".
    std::string to_string() const;
    bool operator==(const RequestError&) const = default;
};

// The client's failure as a request error: connection, request and time-out failures keep
// their kind, everything else is a network error.
RequestError map_error(const Failure& failure);
// A status from 400 to 599 is a bad status with the message "HTTP status <code>"; any other
// status, a redirect included, is success.
std::expected<void, RequestError> check_status(long status);
// A POST's outcome: the client's failure or the status check.
std::expected<void, RequestError> map_outcome(const std::expected<Response, Failure>& outcome);
// A JSON POST that follows no redirect, so a 3xx is its final status, and its outcome.
std::expected<void, RequestError> post_json_once(std::string_view url, std::string_view body,
                                                 const ClientOptions& options);

// A service's failure: the form did not validate, or the request failed.
struct SendError {
    std::variant<ValidationErrors, RequestError> cause;

    // "Validation error: " with the validation errors' text, or "Network error: " with the
    // request error's.
    std::string to_string() const;
    bool operator==(const SendError&) const = default;
};

}  // namespace nivra::https
