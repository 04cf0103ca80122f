#pragma once

// The import window ("Import from AI") and its command, which writes the pasted markdown,
// converted, to a file the user picks and opens that file in a new window.

#include <expected>
#include <string>

#include "app_desktop_nivra/modules/open/show_response.h"
#include "window_shell/app_handle.h"

namespace nivra::controller::frontend::import_markdown {

// Opens the import window, or focuses the open one.
void show_import_markdown(const shell::AppHandle& app);

// Asks for the target file (on a worker thread, waiting for the user), converts and writes,
// then opens the file in a new window; that window's failure is silent, the file is there.
// Shows no dialog of its own: every failure goes back to the import page.
std::expected<void, open::show_response::ImportError> import_markdown(const shell::AppHandle& app,
                                                                      const std::string& content);

}  // namespace nivra::controller::frontend::import_markdown
