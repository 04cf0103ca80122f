#pragma once

// Writes an entry and an exit trace line, category "documents_change_listener", around every
// call of the inner listener.

#include <memory>

#include "document_manager/modules/documents_change_listener/documents_change_listener.h"

namespace nivra {

class DocumentsChangeListenerTrace final : public DocumentsChangeListener {
  public:
    explicit DocumentsChangeListenerTrace(std::unique_ptr<DocumentsChangeListener> inner)
        : inner_(std::move(inner)) {}

    void on_change(std::uint64_t id) override;

    const DocumentsChangeListener& inner() const noexcept { return *inner_; }

  private:
    std::unique_ptr<DocumentsChangeListener> inner_;
};

}  // namespace nivra
