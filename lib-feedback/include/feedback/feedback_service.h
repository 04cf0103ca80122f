#pragma once

// The POST of one feedback form: its JSON body and the request.

#include <expected>
#include <string>
#include <string_view>

#include "feedback/feedback_manager.h"
#include "shared/components/http/https_client.h"
#include "shared/types/app_info.h"
#include "shared/utils/system_info.h"

namespace nivra::feedback {

struct FeedbackRequest {
    std::string app_version;
    std::string app_build;
    std::string app_profile;
    std::string architecture;
    std::string os;
    std::string os_version;
    std::string email;
    std::string subject;
    std::string message;

    static FeedbackRequest from(const AppInfo& app, const SystemInfo& system,
                                const SubmitFeedback& form);
    // Compact JSON with the keys in their fixed order; text that is not UTF-8 is replaced.
    std::string to_json() const;
};

}  // namespace nivra::feedback

namespace nivra::feedback::feedback_service {

using https::map_error;

// POSTs the body; a status from 400 to 599 is a failure. Redirects are not followed.
std::expected<void, FeedbackRequestError> post_feedback(std::string_view url, std::string_view body,
                                                        const https::ClientOptions& options);

}  // namespace nivra::feedback::feedback_service
