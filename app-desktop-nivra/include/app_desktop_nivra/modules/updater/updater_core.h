#pragma once

// Texts of the update check.

#include <optional>
#include <string>
#include <string_view>

namespace nivra::updater::updater_core {

// The question asked before an update is installed, followed by a blank line and the
// release notes when there are any.
std::string update_prompt_text(std::optional<std::string_view> notes);

}  // namespace nivra::updater::updater_core
