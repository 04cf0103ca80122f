/*
 * Links stores into a chain: each layer owns the next one through `inner_`, and a call travels
 * inwards until it reaches the store at the end. A derived layer overrides the operations it adds
 * to and leaves the others to the forwards here. Nothing in this class locks, so the caller must
 * already hold the store's lock.
 */
#pragma once

// The base of the store's layers: every operation goes to the inner store unchanged unless a
// layer overrides it.

#include <memory>

#include "document_manager/modules/document/documents/documents.h"

namespace nivra {

class DocumentsLayer : public Documents {
  public:
    // The document is moved onwards, so an override that needs something from it must read it
    // before forwarding.
    std::uint64_t add(StoredDocument document) override { return inner_->add(std::move(document)); }
    std::optional<Source> document_source(std::uint64_t id) const override {
        return inner_->document_source(id);
    }
    std::vector<WrappedDocumentArc> documents() const override { return inner_->documents(); }
    std::vector<DocumentListEntry> document_summaries() const override {
        return inner_->document_summaries();
    }
    std::optional<std::uint64_t> find_id_by_source(const Source& source) const override {
        return inner_->find_id_by_source(source);
    }
    std::optional<WrappedDocumentArc> get(std::uint64_t id) const override {
        return inner_->get(id);
    }
    std::optional<WrappedDocumentArc> get_wrapped(std::uint64_t id) const override {
        return inner_->get_wrapped(id);
    }
    std::vector<std::uint64_t> ids() const override { return inner_->ids(); }
    bool is_empty() const override { return inner_->is_empty(); }
    std::uint64_t len() const override { return inner_->len(); }
    void remove(std::uint64_t id) override { inner_->remove(id); }
    void retire(std::uint64_t id) override { inner_->retire(id); }
    void register_change_listener(std::unique_ptr<DocumentsChangeListener> listener) override {
        inner_->register_change_listener(std::move(listener));
    }
    void update(std::uint64_t id, StoredDocument document) override {
        inner_->update(id, std::move(document));
    }

    const Documents& inner() const noexcept { return *inner_; }

  protected:
    // The inner store must not be null, since every forward dereferences it unchecked.
    explicit DocumentsLayer(std::unique_ptr<Documents> inner) : inner_(std::move(inner)) {}

    std::unique_ptr<Documents> inner_;
};

}  // namespace nivra
