/*
 * Pairs a source given by the caller with the filter and selection taken from the current
 * document.
 */
#include "app_desktop_nivra/modules/document_window/manager/current_document.h"

namespace nivra::document_window {

DocumentActual from_current_document(const controller::frontend::records::CurrentDocument& current,
                                     const Source& source) {
    return DocumentActual{source, current.filter, current.select};
}

}  // namespace nivra::document_window
