/*
 * Puts the meter and trace layers around a listener supplied by the caller, guided by the metrics
 * and trace options. The listener is moved in, so the caller must go on with the returned pointer
 * and not the one it passed.
 */
#include "document_manager/modules/documents_change_listener/change_listener_factory.h"

#include "document_manager/modules/documents_change_listener/documents_change_listener_meter.h"
#include "document_manager/modules/documents_change_listener/documents_change_listener_trace.h"
#include "shared/components/layers/layer_stack.h"

namespace nivra::change_listener_factory {

std::unique_ptr<DocumentsChangeListener> decorate(
    const EngineOptions& options, std::unique_ptr<DocumentsChangeListener> listener) {
    return layer_stack::wrap<DocumentsChangeListener, DocumentsChangeListenerMeter,
                             DocumentsChangeListenerTrace>(std::move(listener), options.metrics,
                                                           options.trace);
}

}  // namespace nivra::change_listener_factory
