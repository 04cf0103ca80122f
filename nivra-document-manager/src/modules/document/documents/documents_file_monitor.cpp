/*
 * Keeps the file watches in step with the store: adding a file document starts a watch, and
 * removing or retiring it ends the watch. Other kinds of source pass straight through.
 */
#include "document_manager/modules/document/documents/documents_file_monitor.h"

#include "file_monitor/utils/path_text.h"
#include "shared/components/logging/logging.h"

namespace nivra {

namespace {

void log_monitor_failure(std::string_view kind, const std::filesystem::path& path,
                         const file_monitor::FileMonitorError& error) {
    logging::error(DocumentsFileMonitor::log_target, "{} operation failed for {} - {}", kind,
                   file_monitor::path_text(path), error.to_string());
}

}  // namespace

std::uint64_t DocumentsFileMonitor::add(StoredDocument document) {
    // Copied first, because the document is moved into the inner store on the next line.
    const Source source = document.document.source;
    const std::uint64_t id = inner_->add(std::move(document));
    if (const auto* file = std::get_if<source::File>(&source)) {
        // A failed watch is only logged; the document stays stored and its id is still returned.
        if (auto watched = monitor_.monitor(file->path); !watched) {
            log_monitor_failure("Monitor", file->path, watched.error());
        }
    }
    return id;
}

void DocumentsFileMonitor::unmonitor(std::uint64_t id) {
    // Must run before the slot is emptied, since the path is looked up in the store by id. An
    // unknown id gives no source and nothing is unwatched.
    const std::optional<Source> source = inner_->document_source(id);
    if (const auto* file = source ? std::get_if<source::File>(&*source) : nullptr) {
        if (auto unwatched = monitor_.unmonitor(file->path); !unwatched) {
            log_monitor_failure("Unmonitor", file->path, unwatched.error());
        }
    }
}

void DocumentsFileMonitor::remove(std::uint64_t id) {
    unmonitor(id);
    inner_->remove(id);
}

void DocumentsFileMonitor::retire(std::uint64_t id) {
    unmonitor(id);
    inner_->retire(id);
}

}  // namespace nivra
