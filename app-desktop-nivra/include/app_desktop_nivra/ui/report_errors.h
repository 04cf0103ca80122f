#pragma once

// The report of the documents that could not be opened, shown in one error dialog titled
// "Open Documents": after start-up and after documents were dropped on a window.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app_desktop_nivra/modules/document_window/manager/document_open.h"
#include "document_manager/utils/link_error.h"
#include "window_shell/app_handle.h"

namespace nivra::ui::report_errors {

inline constexpr std::string_view dialog_title = "Open Documents";

using ReadError = document_window::document_open_error::ReadError;

// The link errors, one per line, then the read failures, each "Read error: " + its cause,
// a line feed, " at path: " + its path.
std::string open_errors_text(std::span<const ReadError> read_failures,
                             std::span<const LinkError> link_errors);

// Requests the dialog when there is anything to report and returns without waiting for it.
void show_open_errors_if_any(const shell::AppHandle& app, std::span<const ReadError> read_failures,
                             std::span<const LinkError> link_errors);

// The same, with the dialog requested from a task of its own; returns at once.
void show_open_errors_if_any_spawned(const shell::AppHandle& app,
                                     std::vector<ReadError> read_failures,
                                     std::vector<LinkError> link_errors);

}  // namespace nivra::ui::report_errors
