#pragma once

// The help documents that ship with the program, copied into the default documents
// directory on a first run and after a version change.

#include <string_view>

#include "window_shell/app_handle.h"

namespace nivra::app_documents {

inline constexpr std::string_view log_target = "app_desktop_nivra_lib::modules::app::app_documents";

// Creates the documents directory and copies the resource folder's tree into it, over
// same-named files. Failures are logged and end the copy.
void copy_app_documents(const shell::AppHandle& app);

}  // namespace nivra::app_documents
