/*
 * Checks the form first and posts it only when no check failed, wrapping either kind of failure in
 * the same error type.
 */
#include "feedback/feedback_manager_core.h"

#include "feedback/feedback_service.h"
#include "shared/utils/data.h"

namespace nivra::feedback {

std::expected<void, FeedbackError> FeedbackManagerCore::send(const SubmitFeedback& form) const {
    ValidationErrors errors;
    data::validate_email(errors, "email", form.email);
    data::validate_not_blank(errors, "feedback", form.message);
    // Both checks have run by now, so a form with two bad fields gets both errors at once, the
    // e-mail first.
    if (auto valid = data::into_result(std::move(errors)); !valid) {
        return std::unexpected(FeedbackError{std::move(valid.error())});
    }
    auto posted = feedback_service::post_feedback(
        endpoint_, FeedbackRequest::from(app_, system_, form).to_json(),
        https::ClientOptions{timeout_, 0, ca_file_});
    if (!posted) {
        return std::unexpected(FeedbackError{std::move(posted.error())});
    }
    return {};
}

}  // namespace nivra::feedback
