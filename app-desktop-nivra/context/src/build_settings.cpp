/*
 * Copies the generated constants into owning strings, so that callers such as tests can change
 * single settings in their own BuildSettings without touching the configured values.
 */
#include "context/build_settings.h"

#include "context/build_settings_values.h"

namespace nivra::context {

BuildSettings build_settings() {
    return {
        .identifier = std::string(generated::identifier),
        .company_name = std::string(generated::company_name),
        .company_short_name = std::string(generated::company_short_name),
        .updater_endpoint = std::string(generated::updater_endpoint),
        .updater_pubkey = std::string(generated::updater_pubkey),
        .telemetry_endpoint = std::string(generated::telemetry_endpoint),
        .feedback_endpoint = std::string(generated::feedback_endpoint),
    };
}

}  // namespace nivra::context
