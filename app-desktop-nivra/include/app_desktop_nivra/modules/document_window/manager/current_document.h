#pragma once

// The document that "open_current_document_in_new_window" opens: the shown document's stored
// source with the page's filter and selection.

#include "app_desktop_nivra/controller/frontend/records.h"
#include "content/data/types/document_actual.h"
#include "content/data/types/source.h"

namespace nivra::document_window {

DocumentActual from_current_document(const controller::frontend::records::CurrentDocument& current,
                                     const Source& source);

}  // namespace nivra::document_window
