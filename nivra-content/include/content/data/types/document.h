#pragma once

// The root of one parsed document.

#include <cstdint>
#include <string>
#include <vector>

#include "content/data/types/debug_format.h"
#include "content/data/types/metadata.h"
#include "content/data/types/node.h"
#include "content/data/types/source.h"

namespace nivra {

struct ParsedContent;

struct Document {
    // The index of the document's slot in the store, set when the store adds it.
    std::uint64_t id = 0;
    std::string name;
    Source source;
    Metadata metadata;
    // The parsers place the sections here, in document order.
    NodeList children;

    // The document the markdown import builds: id 0, named "Import", no source, with the
    // content's metadata and children; its errors and offsets are dropped.
    static Document new_import(ParsedContent content);

    void append_text(std::string& out) const;

    bool operator==(const Document&) const = default;
};

void write_debug(std::string& out, const Document& document);

}  // namespace nivra

NIVRA_DEBUG_FORMATTER(nivra::Document);
