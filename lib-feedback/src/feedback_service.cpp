/*
 * Gathers app, system and form data into one flat request, writes it as JSON and posts it through
 * the shared client.
 */
#include "feedback/feedback_service.h"

#include <nlohmann/json.hpp>

namespace nivra::feedback {

FeedbackRequest FeedbackRequest::from(const AppInfo& app, const SystemInfo& system,
                                      const SubmitFeedback& form) {
    // Filled by position: all fields are strings, so a changed order here or in the struct still
    // compiles but puts values under the wrong keys.
    return FeedbackRequest{app.version,         app.build_number, app.profile,
                           system.architecture, system.os,        system.os_version,
                           form.email,          form.subject,     form.message};
}

std::string FeedbackRequest::to_json() const {
    // The plain json type would sort the keys by name.
    nlohmann::ordered_json body;
    body["appVersion"] = app_version;
    body["appBuild"] = app_build;
    body["appProfile"] = app_profile;
    body["architecture"] = architecture;
    body["os"] = os;
    body["osVersion"] = os_version;
    body["email"] = email;
    body["subject"] = subject;
    body["message"] = message;
    // -1 keeps the text on one line and false leaves non-ASCII characters as UTF-8; the default
    // error handler would throw on a malformed byte.
    return body.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace nivra::feedback

namespace nivra::feedback::feedback_service {

std::expected<void, FeedbackRequestError> post_feedback(std::string_view url, std::string_view body,
                                                        const https::ClientOptions& options) {
    return https::post_json_once(url, body, options);
}

}  // namespace nivra::feedback::feedback_service
