#pragma once

#include <memory>
#include <vector>

#include "document_manager/modules/document/documents/documents_layer.h"

namespace nivra {

// Keeps the change listeners and tells each of them, in registration order, of every update
// that reaches it, also of one the store ignored.
class DocumentsChangeNotifier final : public DocumentsLayer {
  public:
    explicit DocumentsChangeNotifier(std::unique_ptr<Documents> inner)
        : DocumentsLayer(std::move(inner)) {}

    void register_change_listener(std::unique_ptr<DocumentsChangeListener> listener) override;
    void update(std::uint64_t id, StoredDocument document) override;

  private:
    std::vector<std::unique_ptr<DocumentsChangeListener>> listeners_;
};

}  // namespace nivra
