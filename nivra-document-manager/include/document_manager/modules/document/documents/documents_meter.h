/*
 * Overrides the complete store interface, because an operation left to the base class would still
 * work but go untimed. An operation added to `Documents` therefore needs an override here as well
 * as a forward in the base.
 */
#pragma once

#include "document_manager/modules/document/documents/documents_layer.h"
#include "shared/components/metrics/metrics.h"

namespace nivra {

// Times every operation as "documents." and the operation's name.
class DocumentsMeter final : public DocumentsLayer {
  public:
    DocumentsMeter(std::unique_ptr<Documents> inner, SharedMetrics metrics)
        : DocumentsLayer(std::move(inner)), metrics_(std::move(metrics)) {}

    std::uint64_t add(StoredDocument document) override;
    std::optional<Source> document_source(std::uint64_t id) const override;
    std::vector<WrappedDocumentArc> documents() const override;
    std::vector<DocumentListEntry> document_summaries() const override;
    std::optional<std::uint64_t> find_id_by_source(const Source& source) const override;
    std::optional<WrappedDocumentArc> get(std::uint64_t id) const override;
    std::optional<WrappedDocumentArc> get_wrapped(std::uint64_t id) const override;
    std::vector<std::uint64_t> ids() const override;
    bool is_empty() const override;
    std::uint64_t len() const override;
    void remove(std::uint64_t id) override;
    void retire(std::uint64_t id) override;
    void register_change_listener(std::unique_ptr<DocumentsChangeListener> listener) override;
    // The factory puts this layer outside the change notifier, so the measured time covers the
    // listeners' work too, not just the replacement in the store.
    void update(std::uint64_t id, StoredDocument document) override;

  private:
    SharedMetrics metrics_;
};

}  // namespace nivra
