/*
 * Assembles the document store from the inside out, starting with the bare core. Change
 * notification and file watching are added only together, when a monitor is passed in; without
 * one, registered listeners end in the core, which drops them.
 */
#include "document_manager/modules/document/documents/documents_factory.h"

#include "document_manager/modules/document/documents/documents_change_notifier.h"
#include "document_manager/modules/document/documents/documents_core.h"
#include "document_manager/modules/document/documents/documents_file_monitor.h"
#include "document_manager/modules/document/documents/documents_meter.h"
#include "document_manager/modules/document/documents/documents_trace.h"
#include "shared/components/layers/layer_stack.h"

namespace nivra::documents_factory {

WrappedDocumentsArc create(const EngineOptions& options,
                           std::optional<file_monitor::FileMonitor> monitor) {
    std::unique_ptr<Documents> documents = std::make_unique<DocumentsCore>();
    if (monitor) {
        documents = std::make_unique<DocumentsChangeNotifier>(std::move(documents));
        documents =
            std::make_unique<DocumentsFileMonitor>(std::move(documents), std::move(*monitor));
    }
    // The metrics and trace layers go on last, so they also cover the work of the monitor and the
    // listeners.
    return WrappedDocumentsArc(layer_stack::wrap<Documents, DocumentsMeter, DocumentsTrace>(
        std::move(documents), options.metrics, options.trace));
}

}  // namespace nivra::documents_factory
