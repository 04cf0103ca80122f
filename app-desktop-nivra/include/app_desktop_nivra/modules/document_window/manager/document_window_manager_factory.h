#pragma once

// The manager stack from the engine's run flags, from the inside out: the core, the meter
// when metrics are on, the debug-documents and the debug layer when debug is on, the trace
// when trace is on.

#include <memory>

#include "app_desktop_nivra/app/wrapped_app_arc.h"
#include "app_desktop_nivra/modules/document_window/manager/document_window_manager.h"
#include "engine_app/configure/engine_factory.h"

namespace nivra::document_window::document_window_manager_factory {

// Document windows are labelled "main-1", "main-2", ….
inline constexpr const char* main_label = "main";

std::unique_ptr<DocumentWindowManager> create(const EngineFactory& engine,
                                              const app::WrappedAppArc& app);

}  // namespace nivra::document_window::document_window_manager_factory
