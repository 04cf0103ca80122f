/*
 * Decides at start-up whether the application runs for the first time, was updated or is
 * unchanged, by comparing its version with the record kept under one settings key. The record is
 * read through the store and converted from JSON, each conversion error being passed up as text
 * and turned into a codec error. A first run or an update then writes a new record through
 * settings::set; in the other cases nothing is written.
 */
#include "app_settings/settings/install_tracker.h"

#include <fmt/format.h>

#include "app_settings/settings/settings.h"
#include "shared/utils/strings.h"

namespace nivra {

namespace {

using nlohmann::json;

constexpr std::string_view install_key = "installed";

std::string kind_of(const json& value) {
    return value.is_number() ? "number" : value.type_name();
}

std::expected<std::string, std::string> read_string(const json& value, std::string_view field) {
    if (!value.is_string()) {
        return std::unexpected(
            fmt::format("invalid type: {}, expected a string for `{}`", kind_of(value), field));
    }
    return value.get<std::string>();
}

std::expected<LocalDateTime, std::string> read_date(const json& value, std::string_view field) {
    const auto text = read_string(value, field);
    if (!text) {
        return std::unexpected(text.error());
    }
    const auto date = dates::parse_rfc3339(*text);
    if (!date) {
        return std::unexpected(fmt::format("invalid date-time for `{}`: {}", field, date.error()));
    }
    return *date;
}

// Reads in the order version, first, latest and stops at the first failure, so a record with a bad
// version and a bad date reports the version only.
std::expected<InstallDetails, std::string> read_fields(const json& version, const json& first,
                                                       const json& latest) {
    auto version_text = read_string(version, "version");
    if (!version_text) {
        return std::unexpected(version_text.error());
    }
    const auto first_date = read_date(first, "first");
    if (!first_date) {
        return std::unexpected(first_date.error());
    }
    const auto latest_date = read_date(latest, "latest");
    if (!latest_date) {
        return std::unexpected(latest_date.error());
    }
    return InstallDetails{std::move(*version_text), *first_date, *latest_date};
}

// A stored value that does not convert is a decoding failure of the store.
std::expected<InstallDetails, StoreError> read_record(SettingsStore& store) {
    const auto stored = store.get(install_key);
    if (!stored) {
        return std::unexpected(stored.error());
    }
    auto details = InstallDetails::from_json(*stored);
    if (!details) {
        return std::unexpected(StoreError::codec(std::move(details.error())));
    }
    return std::move(*details);
}

}  // namespace

// Accepts an object, whose additional fields are ignored, or an array of exactly three values in
// the order version, first, latest.
std::expected<InstallDetails, std::string> InstallDetails::from_json(const json& value) {
    if (value.is_array()) {
        if (value.size() != 3) {
            return std::unexpected(fmt::format(
                "invalid length {}, expected struct InstallDetails with 3 elements", value.size()));
        }
        return read_fields(value[0], value[1], value[2]);
    }
    if (!value.is_object()) {
        return std::unexpected(
            fmt::format("invalid type: {}, expected struct InstallDetails", kind_of(value)));
    }
    // All three names are checked before a value is read, so a missing `latest` is reported even
    // when `version` has the wrong type, and the at() calls below cannot throw.
    for (const char* field : {"version", "first", "latest"}) {
        if (!value.contains(field)) {
            return std::unexpected(fmt::format("missing field `{}`", field));
        }
    }
    return read_fields(value.at("version"), value.at("first"), value.at("latest"));
}

// Found by nlohmann::json(record) in settings::set. It writes the object form, so a record read as
// an array becomes an object at the next update.
void to_json(json& value, const InstallDetails& details) {
    value = json{{"version", details.version},
                 {"first", dates::to_rfc3339(details.first)},
                 {"latest", dates::to_rfc3339(details.latest)}};
}

InstallTracker::InstallTracker(const AppInfo& app, std::shared_ptr<SettingsStore> store)
    : version_(app.version_text()), store_(std::move(store)) {}

InstallState InstallTracker::check() {
    const auto details = read_record(*store_);
    InstallDetails record;
    InstallState state = InstallState::unchanged();
    if (details) {
        // Letter case is ignored: a stored "1.0.0-RC.1" and a running "1.0.0-rc.1" count as the
        // same version, and the record is left alone.
        if (strings::to_lower(details->version) == strings::to_lower(version_)) {
            return InstallState::unchanged();
        }
        state = InstallState::updated(details->version);
        // The date of the first install is carried over; only the version and the latest date
        // change.
        record = InstallDetails{version_, details->first, LocalDateTime::now()};
    } else {
        const StoreError& error = details.error();
        // Missing means that the key is not set or that reading the file gave a not-found I/O
        // error. Other failures, such as a codec error, must not pass for a first run, or the
        // write below would replace the record.
        const bool missing =
            error.is_not_found() ||
            (error.is_io() && std::get<IoError>(error.value()).kind == IoErrorKind::not_found);
        if (!missing) {
            // A damaged record or file stays as it is.
            return InstallState::unchanged();
        }
        state = InstallState::first_run();
        const LocalDateTime first = LocalDateTime::now();
        record = InstallDetails{version_, first, LocalDateTime::now()};
    }
    // A failed write is logged in there and does not change the result. While the file stays as it
    // was, the next start reports the same state again.
    settings::set(*store_, install_key, record);
    return state;
}

}  // namespace nivra
