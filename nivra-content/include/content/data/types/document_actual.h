#pragma once

// A link resolved to a source, with the link's filter and selection.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/data/types/debug_format.h"
#include "content/data/types/document_link.h"
#include "content/data/types/source.h"

namespace nivra {

struct DocumentActual {
    Source source;
    std::optional<std::string> filter;
    std::optional<std::string> select;

    // One entry per source, in order, without filter or selection.
    static std::vector<DocumentActual> from_sources(std::vector<Source> sources);
    // An `Http` source of the URL with the link's filter and selection.
    static DocumentActual from_url(std::string_view url, const DocumentLink& link);
    static DocumentActual from_source(Source source, const DocumentLink& link);

    std::string location_or_empty() const;
    bool has_location() const;
    bool has_no_location() const;

    bool operator==(const DocumentActual&) const = default;
};

void write_debug(std::string& out, const DocumentActual& actual);

}  // namespace nivra

NIVRA_DEBUG_FORMATTER(nivra::DocumentActual);
