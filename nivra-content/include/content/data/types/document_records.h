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

    DocumentListEntry(std::uint64_t id, std::string_view name, Source source)
        : name(name), source(std::move(source)), id(id) {}

    bool operator==(const DocumentListEntry&) const = default;
};

struct LoadedDocumentInfo {
    std::string name;
    std::uint64_t id;
    // The source's extension selected the markup or the markdown parser.
    bool structured;

    LoadedDocumentInfo(std::uint64_t id, std::string_view name, bool structured)
        : name(name), id(id), structured(structured) {}

    bool operator==(const LoadedDocumentInfo&) const = default;
};

void write_debug(std::string& out, const DocumentListEntry& entry);
void write_debug(std::string& out, const LoadedDocumentInfo& info);

}  // namespace nivra

NIVRA_DEBUG_FORMATTER(nivra::DocumentListEntry);
NIVRA_DEBUG_FORMATTER(nivra::LoadedDocumentInfo);
