/*
 * Reloads stored documents when their files change, with at most one reload thread per path.
 * on_event() starts a detached thread or, if the path already has one, leaves the event in the
 * running map for it; reload_until_settled() repeats until no newer event waits. A key in the map
 * means a thread has charge of that path, and its value is the newest waiting event, if there is
 * one.
 */
#include "document_manager/modules/document_file_listener/document_file_listener.h"

#include <exception>
#include <system_error>
#include <thread>

#include "shared/components/logging/logging.h"

namespace nivra {

std::unique_ptr<file_monitor::FileEventListener> DocumentFileListener::create(
    WrappedDocumentsArc documents, SharedDocumentReader reader) {
    return std::unique_ptr<file_monitor::FileEventListener>(
        new DocumentFileListener(std::move(documents), std::move(reader)));
}

void DocumentFileListener::on_event(const file_monitor::FileEvent& event) {
    if (std::holds_alternative<file_monitor::file_event::Removed>(event)) {
        return;
    }
    const std::filesystem::path key = event.key_path();
    {
        // The lookup and the insertion share one lock, so two events for a path cannot both start
        // a thread.
        std::lock_guard lock(reloads_->mutex);
        if (const auto running = reloads_->running.find(key); running != reloads_->running.end()) {
            // Replaces an event already waiting: three saves during one reload lead to one more
            // reload, which reads the file as it then is.
            running->second = event;
            return;
        }
        reloads_->running.emplace(key, std::nullopt);
    }
    try {
        // std::thread copies its arguments, so the reload does not depend on this listener staying
        // alive.
        std::thread(reload_until_settled, event, documents_, reader_, reloads_).detach();
    } catch (const std::system_error& error) {
        logging::error(log_target, "Could not start the reload of {}: {}", event.to_string(),
                       error.what());
        std::lock_guard lock(reloads_->mutex);
        // Without the erase, later events for this path would wait for a thread that never
        // started.
        reloads_->running.erase(key);
    }
}

void DocumentFileListener::reload_until_settled(file_monitor::FileEvent event,
                                                WrappedDocumentsArc documents,
                                                SharedDocumentReader reader,
                                                std::shared_ptr<Reloads> reloads) {
    const std::filesystem::path key = event.key_path();
    while (true) {
        try {
            reload(event, documents, *reader);
        } catch (const std::exception& error) {
            // A poisoned store: nothing to repair here, but the next event may still try.
            logging::error(log_target, "Reload failed for {}: {}", event.to_string(), error.what());
        }
        // The check and the erase share one lock, so a new event is either seen here or finds the
        // path free and starts a thread.
        std::lock_guard lock(reloads->mutex);
        auto& newer = reloads->running.at(key);
        if (!newer) {
            reloads->running.erase(key);
            return;
        }
        event = std::move(*newer);
        // Moving out of an optional leaves it engaged; without the reset the loop would take the
        // same entry for a new event.
        newer.reset();
    }
}

void DocumentFileListener::reload(const file_monitor::FileEvent& event,
                                  const WrappedDocumentsArc& documents,
                                  const DocumentReader& reader) {
    const Source source(source::File{event.key_path()});
    const std::optional<std::uint64_t> id = documents.read()->find_id_by_source(source);
    if (!id) {
        logging::error(log_target, "Couldn't find document for file event: {}", event.to_string());
        return;
    }
    auto stored = reader.retrieve(source);
    if (!stored) {
        // A file that vanished after the event is passed over quietly, and the stored document
        // keeps its earlier content.
        if (stored.error().kind() != SourceError::Kind::NotFound) {
            logging::error(log_target, "Error retrieving document: {}: {} - {}", *id,
                           event.to_string(), stored.error().to_string());
        }
        return;
    }
    documents.update(*id, std::move(*stored));
}

}  // namespace nivra
