/*
 * Converts Markdown text into the application's own markup and, on request, writes it to a file.
 * The text is parsed, wrapped in a new import document and rendered; the file variant runs the
 * same conversion and reports failures as import errors.
 */
#include "app_desktop_nivra/modules/import/import_orchestrator.h"

#include <variant>

#include "app/atomic_write.h"
#include "content/data/types/document.h"
#include "document_manager/render_format.h"
#include "utils/required_state.h"

namespace nivra::import::frontend {

std::string convert_markdown(const EngineFactory& engine, std::string_view markdown) {
    auto content = engine.create_markdown_parser()->parse_str(markdown);
    return render_format::render_document(Document::new_import(std::move(content)),
                                          RenderFormat::Markup);
}

std::expected<void, open::show_response::ImportError> convert_markdown_to_file(
    const shell::AppHandle& app, std::string_view markdown, const Source& target) {
    using open::show_response::ImportError;
    const auto* file = std::get_if<source::File>(&target);
    // The target is checked before any work, so one that is not a file costs no conversion and
    // leaves nothing written.
    if (file == nullptr) {
        return std::unexpected(ImportError::invalid_path_type());
    }
    const auto engine = utils::required_state<EngineFactory>(app, "engine");
    const auto text = convert_markdown(*engine, markdown);
    // The atomic write keeps a failure from leaving a half-written file at the target path.
    if (auto written = app::write_file_atomically(file->path.string(), text); !written) {
        return std::unexpected(ImportError::io_error(written.error().to_string()));
    }
    return {};
}

}  // namespace nivra::import::frontend
