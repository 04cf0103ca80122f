#pragma once

// Markdown (as an AI assistant writes it) turned into the markup language: the one conversion
// that the import window and the clipboard command share, and the import's write of the
// result to a file.

#include <expected>
#include <string>
#include <string_view>

#include "app_desktop_nivra/modules/open/show_response.h"
#include "content/data/types/source.h"
#include "engine_app/configure/engine_factory.h"
#include "window_shell/app_handle.h"

namespace nivra::import::frontend {

// The markdown parsed by a bare parser of the engine, as the import document, written with
// full element names. Any text converts, an empty one too.
std::string convert_markdown(const EngineFactory& engine, std::string_view markdown);

// Converts with the shared engine and writes the result as the whole file; the file is
// replaced in one step, so a failed write leaves what it held. `InvalidPathType` for a target
// that is not a local file (nothing is converted), `IoError` with the failure's text.
std::expected<void, open::show_response::ImportError> convert_markdown_to_file(
    const shell::AppHandle& app, std::string_view markdown, const Source& target);

}  // namespace nivra::import::frontend
