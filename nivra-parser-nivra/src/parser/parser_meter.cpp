/*
 * Forwards both parse calls to the owned inner parser, each under a metering scope with its own
 * metric name.
 */
#include "parser_nivra/parser/parser_meter.h"

#include <utility>

#include "content/data/types/parsed_content.h"
#include "shared/components/layers/layer_scope.h"

namespace nivra {

MeteredParser::MeteredParser(std::unique_ptr<Parser> inner, SharedMetrics metrics)
    : inner_(std::move(inner)), metrics_(std::move(metrics)) {}

ParsedContent MeteredParser::parse_chars(std::unique_ptr<CharSource> source) const {
    // A named local, so it lives until the inner parse has returned or thrown.
    layer_scope::Meter scope(metrics_, "parser.parse_chars");
    return inner_->parse_chars(std::move(source));
}

ParsedContent MeteredParser::parse_str(std::string_view text) const {
    layer_scope::Meter scope(metrics_, "parser.parse_str");
    return inner_->parse_str(text);
}

}  // namespace nivra
