#pragma once

// Showing documents named by path texts (dropped on a window, or brought back by the page's
// reload and history): the first that opens in the calling window, the others in windows of
// their own, every failure in one "Open Documents" dialog.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app_desktop_nivra/controller/frontend/records.h"
#include "app_desktop_nivra/modules/document_window/manager/document_windows_port.h"
#include "window_shell/app_handle.h"

namespace nivra::controller::frontend::documents {

inline constexpr std::string_view log_target =
    "app_desktop_nivra_lib::controller::frontend::document::documents";

// The settings of the first document that opened (without the targets' filter and
// selection), or none when nothing opened.
std::optional<records::DocumentSettings> load_and_display_documents(
    const shell::AppHandle& app, document_window::DocumentWindowsPort& windows,
    const std::vector<std::string>& paths, const std::string& label);

}  // namespace nivra::controller::frontend::documents
