/*
 * Forwards both parse calls to the owned inner parser inside a trace scope naming the call.
 */
#include "parser_nivra/parser/parser_trace.h"

#include <utility>

#include "content/data/types/parsed_content.h"
#include "shared/components/layers/layer_scope.h"

namespace nivra {

TracedParser::TracedParser(std::unique_ptr<Parser> inner) : inner_(std::move(inner)) {}

ParsedContent TracedParser::parse_chars(std::unique_ptr<CharSource> source) const {
    // Must stay a named local: a temporary would end before the inner parse begins.
    layer_scope::Trace scope("parser", "parse_chars");
    return inner_->parse_chars(std::move(source));
}

ParsedContent TracedParser::parse_str(std::string_view text) const {
    layer_scope::Trace scope("parser", "parse_str");
    return inner_->parse_str(text);
}

}  // namespace nivra
