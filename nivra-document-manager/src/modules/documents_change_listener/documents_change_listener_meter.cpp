/*
 * Passes a change on to the inner listener while a metrics timing runs, stopped when the scope
 * closes.
 */
#include "document_manager/modules/documents_change_listener/documents_change_listener_meter.h"

#include "shared/components/layers/layer_scope.h"

namespace nivra {

void DocumentsChangeListenerMeter::on_change(std::uint64_t id) {
    layer_scope::Meter scope(metrics_, "documents_change_listener.on_change");
    inner_->on_change(id);
}

}  // namespace nivra
