#include "parser_nivra/parser/parser_meter.h"

#include <utility>

#include "content/data/types/parsed_content.h"

namespace nivra {

namespace {
constexpr std::string_view parse_chars_name = "parser.parse_chars";
constexpr std::string_view parse_str_name = "parser.parse_str";
}  // namespace

MeteredParser::MeteredParser(std::unique_ptr<Parser> inner, SharedMetrics metrics)
    : inner_(std::move(inner)), metrics_(std::move(metrics)) {}

ParsedContent MeteredParser::parse_chars(std::unique_ptr<CharSource> source) const {
    metrics::start(metrics_, parse_chars_name);
    ParsedContent result = inner_->parse_chars(std::move(source));
    metrics::stop(metrics_, parse_chars_name);
    return result;
}

ParsedContent MeteredParser::parse_str(std::string_view text) const {
    metrics::start(metrics_, parse_str_name);
    ParsedContent result = inner_->parse_str(text);
    metrics::stop(metrics_, parse_str_name);
    return result;
}

}  // namespace nivra
