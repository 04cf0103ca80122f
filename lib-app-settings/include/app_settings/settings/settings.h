#pragma once

// Typed writes to a settings store.

#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "app_settings/settings/settings_store.h"

namespace nivra::settings {

namespace detail {

// Logs at error level with the target "app_settings::settings::settings"; `data` is the
// value's rendering, left out for an encrypted store.
void log_failed_write(const SettingsStore& store, std::string_view key, const IoError& error,
                      const std::string& data);

}  // namespace detail

// Converts the record to JSON (a failure is a broken invariant: the stored records always
// convert), stores it under the key and writes the file. A failed write is logged, not
// returned: "Failed to write setting: <error>\nData: Ok(<compact JSON>)", or for an encrypted
// store "Failed to write setting: <error>\nKey: <key>", which keeps the value out of the log.
template <typename Record>
void set(SettingsStore& store, std::string_view key, const Record& record) {
    nlohmann::json value;
    try {
        value = nlohmann::json(record);
    } catch (const nlohmann::json::exception&) {
        throw std::logic_error(std::string(key) + " setting failed to convert to json.");
    }
    auto result = store.set(key, std::move(value));
    if (result) {
        return;
    }
    std::string data;
    if (!store.is_encrypted()) {
        // The value is converted a second time for the log line, as it was moved into the
        // store.
        try {
            data = "Ok(" +
                   nlohmann::json(record).dump(-1, ' ', false,
                                               nlohmann::json::error_handler_t::replace) +
                   ")";
        } catch (const nlohmann::json::exception& error) {
            data = std::string("Err(") + error.what() + ")";
        }
    }
    detail::log_failed_write(store, key, result.error(), data);
}

}  // namespace nivra::settings
