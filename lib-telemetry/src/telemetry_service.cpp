/*
 * Flattens the identities and the event into one request, serialises it, and passes finished
 * bodies to the shared HTTPS client. The caller joins the steps: from, then to_json, then
 * post_event with the resulting text.
 */
#include "telemetry/telemetry_service.h"

#include <nlohmann/json.hpp>

namespace nivra::telemetry {

TelemetryRequest TelemetryRequest::from(const AppInfo& app, const SystemInfo& system,
                                        std::string session_id, const TelemetryEvent& event) {
    return TelemetryRequest{app.version,
                            app.build_number,
                            app.profile,
                            system.architecture,
                            system.os,
                            system.os_version,
                            std::move(session_id),
                            event.category,
                            event.action,
                            event.duration.whole_milliseconds()};
}

std::string TelemetryRequest::to_json() const {
    // ordered_json keeps insertion order, so the assignments below fix the order of the keys in
    // the output.
    nlohmann::ordered_json body;
    body["appVersion"] = app_version;
    body["appBuild"] = app_build;
    body["appProfile"] = app_profile;
    body["architecture"] = architecture;
    body["os"] = os;
    body["osVersion"] = os_version;
    body["sessionId"] = session_id;
    body["category"] = category;
    body["action"] = action;
    body["duration"] = duration;
    // An indent of -1 gives one line without spaces. With the default error handler dump would
    // throw on invalid UTF-8; here a byte such as 0xFF becomes U+FFFD.
    return body.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace nivra::telemetry

namespace nivra::telemetry::telemetry_service {

std::expected<void, TelemetryRequestError> post_event(std::string_view url, std::string_view body,
                                                      const https::ClientOptions& options) {
    return https::post_json_once(url, body, options);
}

}  // namespace nivra::telemetry::telemetry_service
