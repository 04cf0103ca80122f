#pragma once

// The POST of one event: its JSON body and the request itself, whose outcome the telemetry
// task drops.

#include <expected>
#include <string>
#include <string_view>

#include "shared/components/http/https_client.h"
#include "shared/components/http/request_error.h"
#include "shared/types/app_info.h"
#include "shared/utils/system_info.h"
#include "telemetry/telemetry_manager.h"

namespace nivra::telemetry {

struct TelemetryRequest {
    std::string app_version;
    std::string app_build;
    std::string app_profile;
    std::string architecture;
    std::string os;
    std::string os_version;
    std::string session_id;
    std::string category;
    std::string action;
    std::uint64_t duration = 0;

    static TelemetryRequest from(const AppInfo& app, const SystemInfo& system,
                                 std::string session_id, const TelemetryEvent& event);
    // Compact JSON with the keys in their fixed order; text that is not UTF-8 is replaced.
    std::string to_json() const;
};

}  // namespace nivra::telemetry

namespace nivra::telemetry::telemetry_service {

using https::map_error;

// POSTs the body; a status from 400 to 599 is a failure. Redirects are not followed.
std::expected<void, TelemetryRequestError> post_event(std::string_view url, std::string_view body,
                                                      const https::ClientOptions& options);

}  // namespace nivra::telemetry::telemetry_service
