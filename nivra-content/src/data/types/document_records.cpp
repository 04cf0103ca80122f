/*
 * Appends each record as its type name and braced fields, in the order of the `field` calls;
 * reordering the calls changes the text, and `end` must close each chain.
 */
#include "content/data/types/document_records.h"

#include "debug_writer.h"

namespace nivra {

void write_debug(std::string& out, const DocumentListEntry& entry) {
    debug::Struct(out, "DocumentListEntry")
        .field("name", entry.name)
        .field("source", entry.source)
        .field("id", entry.id)
        .end();
}

void write_debug(std::string& out, const LoadedDocumentInfo& info) {
    debug::Struct(out, "LoadedDocumentInfo")
        .field("name", info.name)
        .field("id", info.id)
        .field("structured", info.structured)
        .end();
}

}  // namespace nivra
