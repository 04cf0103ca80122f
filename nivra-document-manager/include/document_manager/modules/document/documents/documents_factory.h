#pragma once

#include <optional>

#include "document_manager/modules/document/documents/wrapped_documents_arc.h"
#include "file_monitor/file_monitor.h"
#include "render_core/engine_options.h"

namespace nivra::documents_factory {

// The store core; with a monitor client, inside the change-notification layer and the
// file-monitor layer (without one, files are never watched and listeners never told); then a
// timing layer when the options carry a metrics handle and a trace layer (outermost) when
// tracing is on; all behind a new lock.
WrappedDocumentsArc create(const EngineOptions& options,
                           std::optional<file_monitor::FileMonitor> monitor);

}  // namespace nivra::documents_factory
