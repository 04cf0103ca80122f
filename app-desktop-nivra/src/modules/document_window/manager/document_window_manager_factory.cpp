/*
 * Builds the document window manager as a chain of wrappers around one core object, adding the
 * metrics, debug and trace layers that the engine has switched on. Each wrapper takes ownership of
 * the object built before it, so a call enters at the layer added last and works inward to the
 * core.
 */
#include "app_desktop_nivra/modules/document_window/manager/document_window_manager_factory.h"

#include "app_desktop_nivra/modules/document_window/manager/document_window_manager_core.h"
#include "app_desktop_nivra/modules/document_window/manager/document_window_manager_debug.h"
#include "app_desktop_nivra/modules/document_window/manager/document_window_manager_debug_documents.h"
#include "app_desktop_nivra/modules/document_window/manager/document_window_manager_meter.h"
#include "app_desktop_nivra/modules/document_window/manager/document_window_manager_trace.h"

namespace nivra::document_window::document_window_manager_factory {

std::unique_ptr<DocumentWindowManager> create(const EngineFactory& engine,
                                              const app::WrappedAppArc& app) {
    std::unique_ptr<DocumentWindowManager> manager = std::make_unique<DocumentWindowManagerCore>(
        main_label, app, engine.documents(), engine.create_document_reader(),
        controller::frontend::records::AppSettings{engine.debug(), engine.metrics(),
                                                   engine.trace()});
    // The order of these blocks fixes the nesting. With all three on, a call passes the trace
    // layer, DocumentManagerDebug, DocumentWindowManagerDebugDocuments and the meter before it
    // reaches the core; moving a block changes what the other layers enclose.
    if (engine.metrics_registry()) {
        manager = std::make_unique<DocumentWindowManagerMeter>(std::move(manager),
                                                               engine.metrics_registry());
    }
    if (engine.debug()) {
        manager = std::make_unique<DocumentWindowManagerDebugDocuments>(engine.file_monitor(),
                                                                        std::move(manager));
        manager = std::make_unique<DocumentManagerDebug>(std::move(manager));
    }
    if (engine.trace()) {
        manager = std::make_unique<DocumentWindowManagerTrace>(std::move(manager));
    }
    return manager;
}

}  // namespace nivra::document_window::document_window_manager_factory
