#pragma once

// Two small records of the document store: a line of its document list, and what loading a
// document answers.

#include <cstdint>
#include <string>
#include <string_view>

#include "content/data/types/debug_format.h"
#include "content/data/types/source.h"

namespace nivra {

struct DocumentListEntry {
    std::string name;
    Source source;
    std::uint64_t id;

    DocumentListEntry(std::uint64_t entry_id, std::string_view entry_name, Source entry_source)
        : name(entry_name), source(std::move(entry_source)), id(entry_id) {}

    bool operator==(const DocumentListEntry&) const = default;
};

struct LoadedDocumentInfo {
    std::string name;
    std::uint64_t id;
    // The source's extension selected the markup or the markdown parser.
    bool structured;

    LoadedDocumentInfo(std::uint64_t document_id, std::string_view document_name,
                       bool is_structured)
        : name(document_name), id(document_id), structured(is_structured) {}

    bool operator==(const LoadedDocumentInfo&) const = default;
};

void write_debug(std::string& out, const DocumentListEntry& entry);
void write_debug(std::string& out, const LoadedDocumentInfo& info);

}  // namespace nivra

NIVRA_DEBUG_FORMATTER(nivra::DocumentListEntry);
NIVRA_DEBUG_FORMATTER(nivra::LoadedDocumentInfo);
