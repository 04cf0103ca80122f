/*
 * Covers the complete store interface, const operations included, since one that fell through to
 * the base class would leave no lines in the trace. It holds nothing besides the inherited inner
 * store.
 */
#pragma once

#include "document_manager/modules/document/documents/documents_layer.h"

namespace nivra {

// Writes an entry and an exit trace line, category "documents", around every operation.
class DocumentsTrace final : public DocumentsLayer {
  public:
    // Takes over the chain built so far; as the factory adds this layer last, its two lines
    // enclose the work of all the other layers.
    explicit DocumentsTrace(std::unique_ptr<Documents> inner) : DocumentsLayer(std::move(inner)) {}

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
    void update(std::uint64_t id, StoredDocument document) override;
};

}  // namespace nivra
