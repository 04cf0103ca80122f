/*
 * Sends app lifecycle events through a telemetry manager and limits the daily ping to one attempt
 * a day. The date of the last ping lives in the settings store, so the limit also holds for a
 * later object that uses the same store. The install and upgrade events skip that check and go out
 * on every call. All three end in send, which logs a failure and returns nothing to the caller.
 */
#include "app_desktop_nivra/modules/telemetry/telemetry_orchestrator_core.h"

#include <optional>

#include "app_desktop_nivra/modules/telemetry/telemetry_settings.h"
#include "app_settings/settings/settings.h"
#include "shared/components/logging/logging.h"

namespace nivra::telemetry {

namespace {

// A missing entry, a value of another shape and an unreadable date all mean no ping yet.
std::optional<LocalDateTime> previous_daily_date(SettingsStore& store) {
    auto value = store.get(telemetry_settings_key);
    if (!value) {
        return std::nullopt;
    }
    auto settings = TelemetrySettings::deserialize(*value);
    if (!settings) {
        return std::nullopt;
    }
    return settings->previous_daily_date;
}

}  // namespace

TelemetryOrchestratorCore::TelemetryOrchestratorCore(std::shared_ptr<SettingsStore> runtime_store,
                                                     std::unique_ptr<TelemetryManager> manager,
                                                     Clock now)
    : runtime_store_(std::move(runtime_store)),
      manager_(std::move(manager)),
      now_(std::move(now)) {}

void TelemetryOrchestratorCore::send_app_daily_ping() {
    // The clock is read once, so the date compared and the date stored are the same.
    const LocalDateTime now = now_();
    if (auto previous = previous_daily_date(*runtime_store_);
        previous && dates::is_today(*previous, now)) {
        return;
    }
    // Stored before the send, so a ping that fails still counts for today and is not tried again
    // until another day.
    settings::set(*runtime_store_, telemetry_settings_key, TelemetrySettings{now});
    send("daily-ping");
}

void TelemetryOrchestratorCore::send_app_installed() {
    send("installed");
}

void TelemetryOrchestratorCore::send_app_upgraded() {
    send("upgraded");
}

void TelemetryOrchestratorCore::send(const char* action) {
    if (auto sent = manager_->send(TelemetryEvent{"app", action, {}}); !sent) {
        logging::error(telemetry_orchestrator_core::log_target, "Telemetry.send(): Failed: {}",
                       sent.error().to_string());
    }
}

}  // namespace nivra::telemetry
