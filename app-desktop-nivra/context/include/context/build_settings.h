// The maker's settings of the build (build-settings.cmake). Tests build their own.
#pragma once

#include <string>

namespace nivra::context {

struct BuildSettings {
    std::string identifier;
    std::string company_name;
    std::string company_short_name;
    std::string updater_endpoint;
    // Base64 of the minisign public-key file (152 characters).
    std::string updater_pubkey;
    std::string telemetry_endpoint;
    std::string feedback_endpoint;
};

// The values this build was configured with.
BuildSettings build_settings();

}  // namespace nivra::context
