/*
 * Answers requests about a document named by its id: its rendered sections, search hits and source
 * path, and the opening of its links, folder and editor. Contents and searches take the document
 * from the store by id, while links are resolved against the source that source_of_id looks up. A
 * link that cannot be resolved is shown to the user as a message, and the caller gets at most an
 * empty result. The link and window commands run inside traced, which frames the work with trace
 * lines and passes its result through.
 */
#include "app_desktop_nivra/controller/frontend/document/document.h"

#include <algorithm>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>

#include <fmt/format.h>

#include "app_desktop_nivra/app/app_utils.h"
#include "app_desktop_nivra/controller/log.h"
#include "app_desktop_nivra/modules/document_window/manager/current_document.h"
#include "app_desktop_nivra/modules/open/open.h"
#include "app_desktop_nivra/modules/open/show_response.h"
#include "content/data/types/section.h"
#include "document_manager/utils/internal_error.h"
#include "document_manager/utils/mutex.h"
#include "document_manager/utils/source_links.h"
#include "indexer/section_depths.h"
#include "shared/components/trace/timer.h"
#include "shared/components/trace/trace_log.h"
#include "shared/utils/overloaded.h"
#include "shared/utils/strings.h"
#include "window_shell/webview_window.h"

namespace nivra::controller::frontend::document {

namespace {

constexpr std::string_view object = "document";

constexpr std::string_view open_document_title = "Open Document";
constexpr std::string_view new_window_title = "Open in New Window";
constexpr std::string_view link_title = "Open Link";

using ReadError = open::show_response::ReadError;

// The work between the command's entry and exit trace lines.
template <typename Work>
auto traced(std::string_view operation, Work work) {
    auto timer = Timer::start();
    trace_log::enter(object, operation);
    // A void result cannot be kept in a variable, so work without a result needs a branch of its
    // own. The choice is made at compile time from what the callable returns, and an early return
    // inside the work still reaches the exit line.
    if constexpr (std::is_void_v<std::invoke_result_t<Work>>) {
        work();
        timer.stop();
        trace_log::exit(object, operation, timer);
    } else {
        auto result = work();
        timer.stop();
        trace_log::exit(object, operation, timer);
        return result;
    }
}

// Opening a document fails only by reading it; any other failure is shown the same way.
ReadError read_error_of(const document_window::DocumentOpenError& error,
                        const DocumentActual& target) {
    if (const auto* read = std::get_if<ReadError>(&error)) {
        return *read;
    }
    // Wraps any other error as a read error with its formatted text and the target's location, so
    // callers have a single kind to show.
    return ReadError{SourceError::other(fmt::format("{}", error)), target.location_or_empty()};
}

// The link resolved against the document's source and shown in the window `label`, or in a
// new window.
std::optional<records::DocumentSettings> open_linked_document(
    const shell::AppHandle& app, const document_window::WrappedDocumentWindowManager& windows,
    std::uint64_t document_id, const DocumentLink& link, const std::optional<std::string>& label) {
    const std::string title(open_document_title);
    const auto target =
        source_links::resolve_link_from_document(source_of_id(app, document_id), link);
    // An unusable link and a failed opening both end in an empty result, each after its own
    // message. The caller therefore learns that nothing was opened, but not why.
    if (!target) {
        open::show_response::show_message(app, title, target.error());
        return std::nullopt;
    }
    // The label decides where the document goes: with one it opens in that window, without one it
    // gets a new window.
    const auto opened = label ? windows.open_document(app, label, *target)
                              : windows.open_document_in_new_window(app, *target);
    if (!opened) {
        open::show_response::show_read_error(app, title, read_error_of(opened.error(), *target));
        return std::nullopt;
    }
    // The details come from the opened document, the filter and selection from the resolved link.
    // The last member starts out empty.
    return records::DocumentSettings{opened->details, {target->filter, target->select, {}}};
}

// Turns a depth counted from 0 into a level counted from 1, with a ceiling. Depth 0 gives level 1,
// depth 2 gives level 3 if max_depth allows it, and every depth beyond max_depth gives max_depth +
// 1.
std::uint8_t level_of(std::uint8_t depth) {
    return static_cast<std::uint8_t>(std::min(depth, section_depths::max_depth) + 1);
}

// Unwraps two layers, the node's container and the container's section, and gives null when either
// is of another kind. The pointer leads into the node itself, so it must not be used after the
// node is changed or destroyed, or after the document's lock is released.
const Section* section_of(const Node& node) {
    const auto* container = get_if<Container>(&node);
    if (container == nullptr) {
        return nullptr;
    }
    const auto* section = get_if<Box<Section>>(container);
    return section != nullptr ? &**section : nullptr;
}

}  // namespace

// Lists the sections among the document's direct children, each with its id, level, optional name
// and rendered text. Sections nested inside others get no entry of their own. An unknown id or a
// lock that cannot be taken gives an empty list.
std::vector<records::SectionContent> document_contents(const WrappedDocumentsArc& documents,
                                                       const EngineFactory& engine,
                                                       std::uint64_t document_id) {
    auto timer = Timer::start();
    trace_log::enter(object, "document_contents");
    const auto handle = documents.get(document_id);
    if (!handle) {
        return {};
    }
    std::vector<records::SectionContent> sections;
    {
        // Held through rendering and the walk over the children, since both read the stored
        // document and section_of returns pointers into it. The enclosing block releases it before
        // the trace ends.
        auto guard = mutex::lock_with_label(handle->mutex(), "documents.on_document_contents()");
        if (!guard) {
            return {};
        }
        const StoredDocument& stored = **guard;
        const auto renderer = engine.create_html_renderer(stored.document);
        auto texts = renderer->render_children(stored.document.children);
        // Lives outside the loop because it is handed from one section to the next. The sections
        // have to reach it in document order for the depths to come out right.
        SectionDepthWalker walker;
        std::size_t text = 0;
        for (const auto& child : stored.document.children) {
            if (!holds_alternative<Container>(child)) {
                continue;
            }
            // Counts every container, section or not, because the rendered texts are matched to
            // containers by position. With the children section, other container, section the
            // positions are 0, 1 and 2, so the second section takes texts[2]. Counting sections
            // alone would give it the text of the container before it.
            const auto position = text++;
            const auto* section = section_of(child);
            // The second test keeps the index inside the list should the renderer return fewer
            // texts than there are containers.
            if (section == nullptr || position >= texts.size()) {
                continue;
            }
            const auto depth = section_depths::next(walker, stored.sections, section->id).depth;
            std::optional<std::string> name;
            if (section->name) {
                name = *section->name;
            }
            // The text can be moved out because each position is visited once.
            sections.push_back(records::SectionContent{
                section->id, level_of(depth), std::move(name), std::move(texts[position])});
        }
    }
    timer.stop();
    trace_log::exit(object, "document_contents", timer);
    return sections;
}

// Collects the position and level of each hit, using a searcher made for this one call. An unknown
// id, a search without hits and a document whose lock is poisoned all give an empty list.
std::vector<records::SearchHit> document_search(const WrappedDocumentsArc& documents,
                                                const EngineFactory& engine,
                                                std::uint64_t document_id,
                                                std::string_view search) {
    auto timer = Timer::start();
    trace_log::enter(object, "document_search");
    const auto handle = documents.get(document_id);
    if (!handle) {
        return {};
    }
    std::vector<records::SearchHit> hits;
    {
        const auto searcher = engine.create_search();
        try {
            for (const auto& found : handle->search(search, *searcher)) {
                hits.push_back(records::SearchHit{found.position, level_of(found.depth)});
            }
        } catch (const InternalError&) {
            // A poisoned document: the lock has logged it, and the page gets no hits.
            hits.clear();
        }
    }
    // The engine may have no metrics registry, in which case there is nothing to log after the
    // search.
    if (const auto& metrics = engine.metrics_registry()) {
        log::log_and_clear_metrics_later(metrics);
    }
    timer.stop();
    trace_log::exit(object, "document_search", timer);
    return hits;
}

std::optional<std::string> document_source(const shell::AppHandle& app, std::uint64_t document_id) {
    auto timer = Timer::start();
    trace_log::enter(object, "document_source");
    auto path = file_path_of_id(app, document_id);
    timer.stop();
    trace_log::exit(object, "document_source", timer);
    return path;
}

// Gives source::None both when the store is not registered and when it has no such document, so
// callers cannot tell these cases from a document without a source.
Source source_of_id(const shell::AppHandle& app, std::uint64_t document_id) {
    const auto documents = app.state<WrappedDocumentsArc>();
    if (!documents) {
        return source::None{};
    }
    return documents->document_source(document_id).value_or(Source(source::None{}));
}

// Only a file source has a path to give. For any other kind, including the None of an unknown id,
// the result is empty.
std::optional<std::string> file_path_of_id(const shell::AppHandle& app, std::uint64_t document_id) {
    const auto source = source_of_id(app, document_id);
    if (!std::holds_alternative<source::File>(source)) {
        return std::nullopt;
    }
    return source.location();
}

// An empty label makes this the same as open_document_in_new_window, apart from the name in the
// trace.
std::optional<records::DocumentSettings> open_document(
    const shell::AppHandle& app, const document_window::WrappedDocumentWindowManager& windows,
    std::uint64_t document_id, const DocumentLink& link, const std::optional<std::string>& label) {
    return traced("open_document",
                  [&] { return open_linked_document(app, windows, document_id, link, label); });
}

std::optional<records::DocumentSettings> open_document_in_new_window(
    const shell::AppHandle& app, const document_window::WrappedDocumentWindowManager& windows,
    std::uint64_t document_id, const DocumentLink& link) {
    return traced("open_document_in_new_window", [&] {
        return open_linked_document(app, windows, document_id, link, std::nullopt);
    });
}

// Looks up the source by id and combines it with the state the page sent along. Nothing is
// returned, so a failure reaches the user through the dialog alone.
void open_current_document_in_new_window(
    const shell::AppHandle& app, const document_window::WrappedDocumentWindowManager& windows,
    const records::CurrentDocument& current) {
    traced("open_current_document_in_new_window", [&] {
        const std::string title(new_window_title);
        const auto source = source_of_id(app, current.id);
        // The manager would take a target without a source for a new, empty document.
        if (std::holds_alternative<source::None>(source)) {
            open::show_response::show_read_error(app, title,
                                                 ReadError{SourceError::not_found(), ""});
            return;
        }
        const auto target = document_window::from_current_document(current, source);
        if (const auto opened = windows.open_document_in_new_window(app, target); !opened) {
            open::show_response::show_read_error(app, title, read_error_of(opened.error(), target));
        }
    });
}

// The decoded text decides what kind of target the link is. For web and app links the text as
// given, merely trimmed, is then opened; for files it is the resolved path.
void open_link(const shell::AppHandle& app, std::uint64_t document_id, const std::string& link) {
    traced("open_link", [&] {
        const std::string title(link_title);
        const auto decoded = app::app_utils::decode_link(link);
        const auto target =
            source_links::resolve_link_text(source_of_id(app, document_id), decoded);
        if (!target) {
            open::show_response::show_message(app, title, target.error());
            return;
        }
        // Decoding is for telling addresses from paths only: an address decoded changes
        // where it leads once it held an escaped "&", "#" or "/".
        const std::string address(strings::trim(link));
        // For example, a query value a%26b has to stay as it is, since decoded to a&b it would
        // read as two parameters. There is no catch-all branch, so a new kind of target does not
        // compile until it is handled here.
        std::visit(Overloaded{
                       [&](const link_target::Http&) { open::open_web_link(app, title, address); },
                       [&](const link_target::Url&) { open::open_app_link(app, title, address); },
                       [&](const link_target::File& file) {
                           open::open_path(app, title, file.path.string());
                       },
                   },
                   *target);
    });
}

void open_new_window(const shell::AppHandle& app,
                     const document_window::WrappedDocumentWindowManager& windows) {
    traced("open_new_window", [&] { windows.open_empty_document(app); });
}

void open_document_folder(const shell::AppHandle& app, std::uint64_t document_id) {
    traced("open_document_folder", [&] { open::open_document_folder(app, document_id); });
}

void open_document_in_editor(const shell::AppHandle& app, std::uint64_t document_id) {
    traced("open_document_in_editor", [&] { open::open_document_in_editor(app, document_id); });
}

void document_close_window(const shell::AppHandle& app,
                           const document_window::WrappedDocumentWindowManager& windows,
                           const std::string& label) {
    traced("document_close_window", [&] {
        // The window object is built from the label on the spot. shared_from_this requires the
        // shell to be owned by a shared pointer.
        windows.close_window(shell::WebviewWindow(app.shell().shared_from_this(), label));
    });
}

void log_documents_internal_state(const shell::AppHandle& app,
                                  const document_window::WrappedDocumentWindowManager& windows) {
    windows.read(app)->log_documents_internal_state();
}

}  // namespace nivra::controller::frontend::document
