/*
 * Passes an update to the inner store first and then tells the listeners in registration order,
 * even if the store ignored the id.
 */
#include "document_manager/modules/document/documents/documents_change_notifier.h"

namespace nivra {

void DocumentsChangeNotifier::register_change_listener(
    std::unique_ptr<DocumentsChangeListener> listener) {
    listeners_.push_back(std::move(listener));
}

void DocumentsChangeNotifier::update(std::uint64_t id, StoredDocument document) {
    inner_->update(id, std::move(document));
    for (const auto& listener : listeners_) {
        listener->on_change(id);
    }
}

}  // namespace nivra
