/*
 * Passes a change on to the inner listener between a trace entry and the exit written on scope
 * close.
 */
#include "document_manager/modules/documents_change_listener/documents_change_listener_trace.h"

#include "shared/components/layers/layer_scope.h"

namespace nivra {

void DocumentsChangeListenerTrace::on_change(std::uint64_t id) {
    layer_scope::Trace scope("documents_change_listener", "on_change");
    inner_->on_change(id);
}

}  // namespace nivra
