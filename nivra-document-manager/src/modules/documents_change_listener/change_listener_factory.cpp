#include "document_manager/modules/documents_change_listener/change_listener_factory.h"

#include "document_manager/modules/documents_change_listener/documents_change_listener_meter.h"
#include "document_manager/modules/documents_change_listener/documents_change_listener_trace.h"

namespace nivra::change_listener_factory {

std::unique_ptr<DocumentsChangeListener> decorate(
    const EngineOptions& options, std::unique_ptr<DocumentsChangeListener> listener) {
    if (options.metrics) {
        listener =
            std::make_unique<DocumentsChangeListenerMeter>(std::move(listener), options.metrics);
    }
    if (options.trace) {
        listener = std::make_unique<DocumentsChangeListenerTrace>(std::move(listener));
    }
    return listener;
}

}  // namespace nivra::change_listener_factory
