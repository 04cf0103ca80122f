/*
 * Logs a failed settings write at error level; the store's encryption flag decides whether the
 * line carries the rendered value or just the key, and `data` is ignored for an encrypted store.
 */
#include "app_settings/settings/settings.h"

#include "shared/components/logging/logging.h"

namespace nivra::settings::detail {

void log_failed_write(const SettingsStore& store, std::string_view key, const IoError& error,
                      const std::string& data) {
    constexpr std::string_view target = "app_settings::settings::settings";
    if (store.is_encrypted()) {
        logging::error(target, "Failed to write setting: {}\nKey: {}", error.to_string(), key);
    } else {
        logging::error(target, "Failed to write setting: {}\nData: {}", error.to_string(), data);
    }
}

}  // namespace nivra::settings::detail
