#pragma once

// Where a link points: a document, a text to filter its sections by and a section to select.
// Text form: the document, then ":?" and the filter, then ":#" and the selection.

#include <optional>
#include <string>
#include <string_view>

#include "content/data/types/debug_format.h"

namespace nivra {

struct DocumentLink {
    std::optional<std::string> document;
    std::optional<std::string> filter;
    std::optional<std::string> select;

    // The link text form. The document part is written as it is; filter and selection are
    // escaped with `escape_part` and written even when empty.
    std::string to_link_text() const;

    // Doubles every backslash and puts a backslash before a ":" that directly precedes "?"
    // or "#", so that the part reads back unchanged.
    static std::string escape_part(std::string_view text);

    // Reads the link text form; never fails. An empty part reads back as absent; a marker
    // for a part that is current or already set is text of the current part.
    static DocumentLink parse(std::string_view text);

    bool operator==(const DocumentLink&) const = default;
};

void write_debug(std::string& out, const DocumentLink& link);

}  // namespace nivra

NIVRA_DEBUG_FORMATTER(nivra::DocumentLink);
