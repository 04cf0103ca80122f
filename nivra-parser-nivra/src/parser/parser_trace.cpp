#include "parser_nivra/parser/parser_trace.h"

#include <utility>

#include "content/data/types/parsed_content.h"
#include "shared/components/trace/trace_log.h"

namespace nivra {

namespace {

constexpr std::string_view object = "parser";

// Timer, entry line, the call, stop, exit line: the order every measured call keeps.
template <typename Call>
ParsedContent traced(std::string_view operation, Call&& call) {
    if (!trace_log::enabled()) {
        return call();
    }
    Timer timer = Timer::start();
    trace_log::enter_inner(object, operation);
    ParsedContent result = call();
    timer.stop();
    trace_log::exit_inner(object, operation, timer);
    return result;
}

}  // namespace

TracedParser::TracedParser(std::unique_ptr<Parser> inner) : inner_(std::move(inner)) {}

ParsedContent TracedParser::parse_chars(std::unique_ptr<CharSource> source) const {
    return traced("parse_chars", [&] { return inner_->parse_chars(std::move(source)); });
}

ParsedContent TracedParser::parse_str(std::string_view text) const {
    return traced("parse_str", [&] { return inner_->parse_str(text); });
}

}  // namespace nivra
