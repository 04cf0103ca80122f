/*
 * Walks a chain of document-window managers from the outermost to the innermost and returns one
 * name for each layer, so that a test can compare the order of a stack with a list of strings.
 * Each known wrapper is recognised by its dynamic type and leads on through inner().
 */
#pragma once

// The layers of a document-window manager stack, named from the outside in.

#include <string>
#include <vector>

#include "app_desktop_nivra/modules/document_window/manager/document_window_manager_core.h"
#include "app_desktop_nivra/modules/document_window/manager/document_window_manager_debug.h"
#include "app_desktop_nivra/modules/document_window/manager/document_window_manager_debug_documents.h"
#include "app_desktop_nivra/modules/document_window/manager/document_window_manager_meter.h"
#include "app_desktop_nivra/modules/document_window/manager/document_window_manager_trace.h"

namespace nivra::testing {

// "trace", "debug", "debug-documents", "meter", "core"; "?" for anything else.
inline std::vector<std::string> layer_names(const document_window::DocumentWindowManager& manager) {
    using namespace document_window;
    std::vector<std::string> names;
    const DocumentWindowManager* current = &manager;
    while (current != nullptr) {
        // A pointer dynamic_cast gives null for a type that does not match, so the branches can be
        // tried in turn. A trace around a meter around a core gives trace, meter, core.
        if (const auto* trace = dynamic_cast<const DocumentWindowManagerTrace*>(current)) {
            names.emplace_back("trace");
            current = &trace->inner();
        } else if (const auto* debug = dynamic_cast<const DocumentManagerDebug*>(current)) {
            names.emplace_back("debug");
            current = &debug->inner();
        } else if (const auto* documents =
                       dynamic_cast<const DocumentWindowManagerDebugDocuments*>(current)) {
            names.emplace_back("debug-documents");
            current = &documents->inner();
        } else if (const auto* meter = dynamic_cast<const DocumentWindowManagerMeter*>(current)) {
            names.emplace_back("meter");
            current = &meter->inner();
        } else {
            // Both results end the walk. An unlisted wrapper gives "?" and hides the layers inside
            // it, so a new wrapper type needs its own branch above.
            names.emplace_back(
                dynamic_cast<const DocumentWindowManagerCore*>(current) != nullptr ? "core" : "?");
            current = nullptr;
        }
    }
    return names;
}

}  // namespace nivra::testing
