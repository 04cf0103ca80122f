/*
 * Meters a document reader: each method opens a scope on metrics_ under its own dotted name and
 * returns what inner_ gives.
 */
#include "document_manager/modules/document_reader/document_reader_meter.h"

#include "shared/components/layers/layer_scope.h"

namespace nivra {

StoredDocument DocumentReaderMeter::new_document() const {
    layer_scope::Meter scope(metrics_, "document_reader.new_document");
    return inner_->new_document();
}

std::expected<StoredDocument, SourceError> DocumentReaderMeter::retrieve(
    const Source& source) const {
    // A failed retrieval comes back as a value, so it leaves this scope just as a successful one
    // does.
    layer_scope::Meter scope(metrics_, "document_reader.retrieve");
    return inner_->retrieve(source);
}

StoredDocument DocumentReaderMeter::retrieve_from_text(const Source& source,
                                                       std::string_view text) const {
    layer_scope::Meter scope(metrics_, "document_reader.retrieve_from_text");
    return inner_->retrieve_from_text(source, text);
}

}  // namespace nivra
