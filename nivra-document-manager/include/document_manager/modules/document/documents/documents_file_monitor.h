#pragma once

#include <string_view>

#include "document_manager/modules/document/documents/documents_layer.h"
#include "file_monitor/file_monitor.h"

namespace nivra {

// Watches the file of every added file document and stops when the document goes. It waits
// for the monitor's answer while the caller holds the store's exclusive lock; a failure is
// logged and the store operation goes on.
class DocumentsFileMonitor final : public DocumentsLayer {
  public:
    static constexpr std::string_view log_target =
        "nivra_document_manager::modules::document::documents::documents_file_monitor";

    DocumentsFileMonitor(std::unique_ptr<Documents> inner, file_monitor::FileMonitor monitor)
        : DocumentsLayer(std::move(inner)), monitor_(std::move(monitor)) {}

    std::uint64_t add(StoredDocument document) override;
    void remove(std::uint64_t id) override;
    void retire(std::uint64_t id) override;

  private:
    void unmonitor(std::uint64_t id);

    file_monitor::FileMonitor monitor_;
};

}  // namespace nivra
