#pragma once

// What a parse gives back, and the one error value made of its error texts.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "content/data/types/debug_format.h"
#include "content/data/types/metadata.h"
#include "content/data/types/node.h"

namespace nivra {

struct SectionOffsets {
    // Byte offsets into the UTF-8 text, one per section in order; the first is 0.
    std::vector<std::uint64_t> section_starts;
    // (start, end) byte offsets of the regions the markup parser hid.
    std::vector<std::pair<std::uint64_t, std::uint64_t>> hidden_spans;

    bool operator==(const SectionOffsets&) const = default;
};

struct ParsedContent {
    // Top-level nodes in document order; sections for the markup and text parsers.
    NodeList children;
    // Absent when the parse found nothing to report; otherwise the display texts in the
    // order of reporting.
    std::optional<std::vector<std::string>> errors;
    std::optional<SectionOffsets> offsets;
    Metadata metadata;

    // This content with the given offsets in place of the ones it held.
    ParsedContent with_offsets(SectionOffsets new_offsets) &&;

    bool operator==(const ParsedContent&) const = default;
};

struct ParseError {
    std::vector<std::string> errors;

    // "Parse error: " and the list in debug form: `["a", "b\\"]`.
    std::string fmt() const;

    bool operator==(const ParseError&) const = default;
};

void write_debug(std::string& out, const SectionOffsets& offsets);
void write_debug(std::string& out, const ParsedContent& content);
void write_debug(std::string& out, const ParseError& error);

}  // namespace nivra

NIVRA_DEBUG_FORMATTER(nivra::SectionOffsets);
NIVRA_DEBUG_FORMATTER(nivra::ParsedContent);
NIVRA_DEBUG_FORMATTER(nivra::ParseError);
