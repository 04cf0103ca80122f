#pragma once

// A titled part of a document.

#include <cstdint>
#include <string>
#include <vector>

#include "content/data/types/box.h"
#include "content/data/types/debug_format.h"
#include "content/data/types/metadata.h"
#include "content/data/types/node.h"

namespace nivra {

struct Section {
    // Unique within the document; the parsers number sections from 0 in document order.
    std::uint64_t id = 0;
    // The level of the heading that opens the section; 0 without a heading.
    std::uint8_t level = 0;
    // Absent without a heading or when the heading's text is blank. Boxed, as the metadata:
    // a log's sections, one per line, have neither.
    OptionalBox<std::string> name;
    // Boxed: almost every section has none, and a long log makes a section per line.
    OptionalBox<Metadata> metadata;
    NodeList children;

    // Takes level and name from a heading that is the first child; otherwise changes
    // nothing. The name is the trimmed plain text of the first line.
    void finish();
    void append_text(std::string& out) const;

    bool operator==(const Section&) const = default;
};

// A log parses to a section per line, so the section's size multiplies into a large log's
// memory: fields that most sections leave empty belong out of line.
static_assert(sizeof(Section) <= 56);

void write_debug(std::string& out, const Section& section);

}  // namespace nivra

NIVRA_DEBUG_FORMATTER(nivra::Section);
