/*
 * Loads documents, puts them in windows and keeps the records about both in step: documents_ has
 * what is loaded, registry_ says which window shows which document, and session_ supplies the
 * placement of new windows. Opening runs from load through place_document, which takes over a
 * given window, finds one that already shows the document or creates one, and ends with the focus.
 * A document leaves documents_ when the registry reports that no window shows it any longer, or
 * when its first window cannot be built.
 */
#include "app_desktop_nivra/modules/document_window/manager/document_window_manager_core.h"

#include <utility>
#include <variant>

#include "app/atomic_write.h"
#include "app_desktop_nivra/app_info.h"
#include "app_desktop_nivra/controller/frontend/main_window.h"
#include "document_manager/modules/document/load_utils.h"
#include "shared/components/logging/logging.h"
#include "shared_shell/utils/window_utils.h"

namespace nivra::document_window {

namespace records = controller::frontend::records;
namespace window_utils = shared_shell::window_utils;

namespace {

constexpr std::string_view refresh_event = "documentRefresh";
// Id, name and structure come from the loaded document, filter and selection from the request, so
// a new window starts with the view that was asked for.
records::DocumentSettings settings_for(const LoadedDocumentInfo& loaded,
                                       const DocumentActual& document) {
    return records::DocumentSettings{
        records::DocumentDetails{loaded.id, loaded.name, loaded.structured},
        records::DocumentViewState{document.filter, document.select, {}}};
}

// new_document calls this only for sources that are not files; a file passed here would come out
// as "None".
std::string_view source_kind(const Source& source) {
    return std::holds_alternative<source::Http>(source) ? "Http" : "None";
}

}  // namespace

// session_ reads the app parameter that app_ takes by move, so session_ must be initialised first.
// That order follows the member declarations in the class, not this list.
DocumentWindowManagerCore::DocumentWindowManagerCore(std::string main_label, app::WrappedAppArc app,
                                                     WrappedDocumentsArc documents,
                                                     std::unique_ptr<DocumentReader> reader,
                                                     records::AppSettings flags)
    : main_label_(std::move(main_label)),
      session_(app.session_settings(), held_locks::Kind::session_record),
      app_(std::move(app)),
      documents_(std::move(documents)),
      reader_(std::move(reader)),
      flags_(flags) {}

// The session record.

app::SessionSettings DocumentWindowManagerCore::session_settings() const {
    // Returns a copy, so the lock is held only while the copy is made.
    return *session_.lock_ignoring_poison("session_settings()");
}

// Changes the record in memory only; create_window reads it for the windows that follow.
void DocumentWindowManagerCore::set_default_window(const Window& window) {
    session_.lock_ignoring_poison("set_default_window()")->window = window;
}

// Reads.

std::vector<DocumentListEntry> DocumentWindowManagerCore::document_summaries() const {
    return documents_.document_summaries();
}

// Opening.

std::expected<LoadedDocumentInfo, document_open_error::ReadError> DocumentWindowManagerCore::load(
    const DocumentActual& document) const {
    auto loaded = load_utils::load_from_source(documents_, *reader_, document.source);
    if (!loaded) {
        // A source without a location gives an empty path in the error.
        return std::unexpected(ReadError{loaded.error(), document.source.location_or_empty()});
    }
    return std::move(*loaded);
}

// With a label, that window takes the document over. Without one, the first window already showing
// the document is used, and only if there is none is a new one created. Focusing is left to the
// callers, so that a batch can do it once.
std::expected<OpenedDocument, document_open_error::ReadError>
DocumentWindowManagerCore::place_document(const shell::AppHandle& app,
                                          const std::optional<std::string>& label,
                                          const DocumentActual& document) {
    // Loading comes first, so a failure leaves the window and the document it shows as they were.
    auto loaded = load(document);
    if (!loaded) {
        return std::unexpected(std::move(loaded.error()));
    }
    const records::DocumentDetails details{loaded->id, loaded->name, loaded->structured};
    if (label) {
        // The old document is released before the new one is assigned, because the registry's
        // answer to the removal tells whether this was its last window.
        release_window(label, loaded->id);
        registry_.assign(loaded->id, *label);
        set_window_title(app, *label, loaded->name);
        return OpenedDocument{details, *label};
    }
    // The window keeps its own view: the requested filter and selection go only into a newly
    // created window.
    if (const auto labels = registry_.window_labels(loaded->id); !labels.empty()) {
        return OpenedDocument{details, labels.front()};
    }
    return OpenedDocument{details, create_document_window(app, settings_for(*loaded, document))};
}

// Nothing is released when the window already shows this id. If window main alone shows document 7
// and 7 is opened in it again, removing the entry would report 7 as no longer shown and drop the
// document just loaded.
void DocumentWindowManagerCore::release_window(const std::optional<std::string>& label,
                                               std::uint64_t id) {
    if (!label) {
        return;
    }
    if (const auto shown = registry_.windows().find(*label);
        shown != registry_.windows().end() && shown->second == id) {
        return;
    }
    release_document(registry_.remove_window(*label));
}

// Other outcomes of a removal leave the document loaded, as there is nothing to forget.
void DocumentWindowManagerCore::release_document(const WindowRemoval& removal) const {
    if (const auto* gone = std::get_if<window_removal::NoLongerShown>(&removal)) {
        documents_.remove(gone->id);
    }
}

OpenResult DocumentWindowManagerCore::open_document(const shell::AppHandle& app,
                                                    const std::optional<std::string>& label,
                                                    const DocumentActual& document) {
    auto placed = place_document(app, label, document);
    if (!placed) {
        return std::unexpected(DocumentOpenError(std::move(placed.error())));
    }
    window_utils::focus_window(app, placed->label);
    return std::move(*placed);
}

// Does not look for a window that already shows the document, so one document can be open in
// several windows.
OpenResult DocumentWindowManagerCore::open_document_in_new_window(const shell::AppHandle& app,
                                                                  const DocumentActual& document) {
    auto loaded = load(document);
    if (!loaded) {
        return std::unexpected(DocumentOpenError(std::move(loaded.error())));
    }
    auto settings = settings_for(*loaded, document);
    OpenedDocument opened{settings.details, create_document_window(app, settings)};
    window_utils::focus_window(app, opened.label);
    return opened;
}

// The given window goes to the first document that loads, and failures are collected without
// stopping the rest. With label main and three documents of which the first fails, the second
// takes main and the third is placed without a label.
OpenedDocuments DocumentWindowManagerCore::open_documents(
    const shell::AppHandle& app, const std::optional<std::string>& label,
    const std::vector<DocumentActual>& documents) {
    OpenedDocuments result;
    std::optional<std::string> current = label;
    for (const auto& document : documents) {
        auto placed = place_document(app, current, document);
        if (!placed) {
            result.errors.emplace_back(std::move(placed.error()));
            continue;
        }
        result.opened.push_back(std::move(*placed));
        // Cleared only after a success; otherwise the next document would replace the one just
        // placed in that window.
        current.reset();
    }
    // One focus for the batch, on the first document that opened, so the focus does not jump from
    // window to window.
    if (!result.opened.empty()) {
        window_utils::focus_window(app, result.opened.front().label);
    }
    return result;
}

// Only a file source with a location can be created; both checks come before the write, so a
// refused request leaves the disk alone.
OpenResult DocumentWindowManagerCore::new_document(const shell::AppHandle& app,
                                                   const std::optional<std::string>& label,
                                                   const DocumentActual& document) {
    const auto* file = std::get_if<source::File>(&document.source);
    if (file == nullptr) {
        return std::unexpected(
            document_open_error::InvalidKind{std::string(source_kind(document.source))});
    }
    if (document.has_no_location()) {
        return std::unexpected(document_open_error::InvalidPath{document.location_or_empty()});
    }
    // The file must be written first, because open_document loads its content from that same
    // source.
    if (auto written = app::write_file_atomically(file->path.string(), new_document_text);
        !written) {
        return std::unexpected(document_open_error::WriteError{written.error().to_string(),
                                                               document.location_or_empty()});
    }
    return open_document(app, label, document);
}

// The window gets no document in its script and no entry in the registry.
void DocumentWindowManagerCore::open_empty_document(const shell::AppHandle& app) {
    const auto label = next_label();
    const auto title = lib::display_title(lib::create_app_info());
    if (create_window(app, init_script(flags_, std::nullopt), title, label)) {
        // An empty window that cannot take the focus is still usable.
        (void)app.shell().focus_window(label);
    }
}

// Forgetting and refreshing.

void DocumentWindowManagerCore::close_window(const shell::WebviewWindow& window) {
    release_document(registry_.remove_window(window.label()));
}

void DocumentWindowManagerCore::on_document_refresh(const shell::AppHandle& app,
                                                    std::uint64_t id) const {
    // A failed send is logged and the remaining windows still get the event. With no window
    // showing the id, nothing is sent.
    for (const auto& label : registry_.window_labels(id)) {
        if (auto sent = app.shell().emit_to(label, std::string(refresh_event), id); !sent) {
            logging::error(log_target, "Unable to emit refresh to {}: {}", label, sent.error());
        }
    }
}

// Windows.

std::string DocumentWindowManagerCore::init_script(
    const records::AppSettings& flags, const std::optional<records::DocumentSettings>& document) {
    return records::init_script(flags, document);
}

// The counter rises before use and is never lowered here: with the counter at 4, main label main
// gives main-5, and that number is spent even if the window then fails.
std::string DocumentWindowManagerCore::next_label() {
    return main_label_ + "-" + std::to_string(++window_counter_);
}

std::string DocumentWindowManagerCore::create_document_window(
    const shell::AppHandle& app, const records::DocumentSettings& settings) {
    auto label = next_label();
    if (create_window(app, init_script(flags_, settings), settings.details.name, label)) {
        // Registered only once the window exists, so the registry never points at a window that
        // failed to build.
        registry_.assign(settings.details.id, label);
    } else if (registry_.window_labels(settings.details.id).empty()) {
        // No window shows the document, so no later closing could remove it.
        documents_.remove(settings.details.id);
    }
    return label;
}

// False means the window was not built.
bool DocumentWindowManagerCore::create_window(const shell::AppHandle& app,
                                              const std::string& script, const std::string& title,
                                              const std::string& label) const {
    // One copy serves all the fields below, so size and position belong together even if the
    // record changes meanwhile.
    const Window placement = session_settings().window;
    shell::WindowOptions options;
    options.label = label;
    options.url = std::string(app_path);
    options.init_script = script;
    options.min_inner_size = shell::LogicalSize{min_width, min_height};
    options.inner_size = shell::LogicalSize{placement.width, placement.height};
    options.position = shell::LogicalPosition{placement.x, placement.y};
    options.maximized = placement.maximized;
    options.title = title;
    // The shell owns the handler, so it holds the shell weakly.
    options.on_menu_event = [weak_shell =
                                 app.shell().weak_from_this()](const shell::MenuEvent& event) {
        // Once the shell is gone the lock gives null and the menu event is dropped.
        if (const auto live = weak_shell.lock()) {
            controller::frontend::main_window::on_main_menu(shell::WebviewWindow(live, event.label),
                                                            event);
        }
    };
    if (auto built = app.shell().build_window(std::move(options)); !built) {
        logging::error(log_target, "Error creating window: {}", built.error());
        return false;
    }
    // A window that cannot be shown still exists, so the result stays true and the caller
    // registers it.
    if (auto shown = app.shell().show_window(label); !shown) {
        logging::error(log_target, "Error creating window: {}", shown.error());
    }
    return true;
}

// A missing window is only logged, and a failed title change is ignored; neither undoes the
// placement made before.
void DocumentWindowManagerCore::set_window_title(const shell::AppHandle& app,
                                                 const std::string& label,
                                                 const std::string& title) {
    const auto window = app.get_window(label);
    if (!window) {
        logging::error(log_target, "Window not found: {}", label);
        return;
    }
    (void)window->set_title(title);
}

}  // namespace nivra::document_window
