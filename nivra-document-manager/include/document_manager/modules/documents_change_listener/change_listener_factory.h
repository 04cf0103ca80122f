#pragma once

#include <memory>

#include "document_manager/modules/documents_change_listener/documents_change_listener.h"
#include "render_core/engine_options.h"

namespace nivra::change_listener_factory {

// The listener inside a timing layer when the options carry a metrics handle, then a trace
// layer when tracing is on; the listener itself when neither.
std::unique_ptr<DocumentsChangeListener> decorate(
    const EngineOptions& options, std::unique_ptr<DocumentsChangeListener> listener);

}  // namespace nivra::change_listener_factory
