/*
 * Pairs a source with the optional filter and select that narrow it, taken from a link or left
 * absent. Questions about the location are passed on to the source.
 */
#include "content/data/types/document_actual.h"

#include "debug_writer.h"

namespace nivra {

// Takes the list by value so that each source can be moved out; order and duplicates are kept.
std::vector<DocumentActual> DocumentActual::from_sources(std::vector<Source> sources) {
    std::vector<DocumentActual> actuals;
    actuals.reserve(sources.size());
    for (Source& source : sources) {
        actuals.push_back({std::move(source), std::nullopt, std::nullopt});
    }
    return actuals;
}

// Only the link's filter and select are used; its document part is ignored, since the URL already
// stands for it.
DocumentActual DocumentActual::from_url(std::string_view url, const DocumentLink& link) {
    return {source::Http{std::string(url)}, link.filter, link.select};
}

DocumentActual DocumentActual::from_source(Source source, const DocumentLink& link) {
    return {std::move(source), link.filter, link.select};
}

std::string DocumentActual::location_or_empty() const {
    return source.location_or_empty();
}

bool DocumentActual::has_location() const {
    return source.has_location();
}

bool DocumentActual::has_no_location() const {
    return !source.has_location();
}

void write_debug(std::string& out, const DocumentActual& actual) {
    debug::Struct(out, "DocumentActual")
        .field("source", actual.source)
        .field("filter", actual.filter)
        .field("select", actual.select)
        .end();
}

}  // namespace nivra
