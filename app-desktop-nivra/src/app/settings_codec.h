#pragma once

// The YAML text of "settings.yaml" and "session.yaml". Unknown keys are skipped; a repeated
// key, a missing required key, a wrong scalar type and an empty text are errors. Number and
// boolean fields take only plain scalars; text fields take any scalar's text.

#include <expected>
#include <string>
#include <string_view>

#include <yaml-cpp/exceptions.h>

#include "app_desktop_nivra/app/settings.h"

namespace nivra::app::settings_codec {

std::expected<UserSettings, YAML::Exception> parse_user_settings(std::string_view text);
std::expected<SessionSettings, YAML::Exception> parse_session_settings(std::string_view text);

// Block style, keys in record order, floats always with a fraction, null written as null.
std::expected<std::string, YAML::Exception> format_user_settings(const UserSettings& settings);
std::expected<std::string, YAML::Exception> format_session_settings(
    const SessionSettings& settings);

}  // namespace nivra::app::settings_codec
