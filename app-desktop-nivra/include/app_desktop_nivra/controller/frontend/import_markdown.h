#pragma once

// The import window ("Import from AI").

#include "window_shell/app_handle.h"

namespace nivra::controller::frontend::import_markdown {

// Opens the import window, or focuses the open one.
void show_import_markdown(const shell::AppHandle& app);

}  // namespace nivra::controller::frontend::import_markdown
