#pragma once

// Re-reads a document when its file changes and replaces it in the store, whose
// change-notification layer then tells the application. Runs on the monitor's dispatch
// thread, so `on_event` never waits: each reload runs on a thread of its own. One reload per
// file runs at a time; an event that arrives meanwhile makes the running reload read once
// more, so the newest read is the one that stays.

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>

#include "document_manager/modules/document/documents/wrapped_documents_arc.h"
#include "document_manager/modules/document_reader/document_reader_factory.h"
#include "file_monitor/file_event_listener.h"

namespace nivra {

class DocumentFileListener final : public file_monitor::FileEventListener {
  public:
    static constexpr std::string_view log_target =
        "nivra_document_manager::modules::document_file_listener::document_file_listener";

    static std::unique_ptr<file_monitor::FileEventListener> create(WrappedDocumentsArc documents,
                                                                   SharedDocumentReader reader);

    void on_event(const file_monitor::FileEvent& event) override;

    // Finds the document read from the event's file, reads the file again and updates the
    // document. A file gone before the read is skipped silently; other failures are logged
    // and leave the stored document as it was.
    static void reload(const file_monitor::FileEvent& event, const WrappedDocumentsArc& documents,
                       const DocumentReader& reader);

  private:
    // The files whose reload runs, each with the newest event that came in meanwhile.
    struct Reloads {
        std::mutex mutex;
        std::map<std::filesystem::path, std::optional<file_monitor::FileEvent>> running;
    };

    DocumentFileListener(WrappedDocumentsArc documents, SharedDocumentReader reader)
        : documents_(std::move(documents)), reader_(std::move(reader)) {}

    static void reload_until_settled(file_monitor::FileEvent event, WrappedDocumentsArc documents,
                                     SharedDocumentReader reader, std::shared_ptr<Reloads> reloads);

    WrappedDocumentsArc documents_;
    SharedDocumentReader reader_;
    std::shared_ptr<Reloads> reloads_ = std::make_shared<Reloads>();
};

}  // namespace nivra
