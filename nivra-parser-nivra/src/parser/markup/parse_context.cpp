/*
 * Reports unexpected input and puts a depth check in front of the collector's two ways of adding a
 * block. Code that called those collector methods directly would skip the check.
 */
#include "parser_nivra/parser/parse_context.h"

#include <fmt/format.h>

#include <utility>

namespace nivra {

ParseContext::ParseContext(std::unique_ptr<Collector> collector_in,
                           const KeywordTables& keywords_in, const ElementNameTable& names_in)
    : collector(std::move(collector_in)), keywords(keywords_in), names(names_in) {}

void ParseContext::report_unexpected_token(const Token& token, const ParseState& state) {
    const std::string expectation =
        fmt::format("Not expected for state '{}'.", parse_state::name(state));
    // Token text, expectation and kind name all go into `first`; `second` stays empty, as the
    // error text does not show it.
    collector->report_error({MarkupErrorKind::UnexpectedToken,
                             line,
                             fmt::format("{} {} {}", token::impossible_text(token), expectation,
                                         token::kind_name(token.kind)),
                             {}});
}

void ParseContext::report_unexpected_state(const ParseState& state, std::string_view action) {
    collector->report_error({MarkupErrorKind::UnexpectedState, line,
                             std::string(parse_state::name(state)), std::string(action)});
}

// Called before the block is added: with a limit of 3, three open blocks and the section make 4,
// so adding a fourth block triggers the report. The flag keeps later blocks from repeating it, and
// the block is still passed on.
void ParseContext::check_depth() {
    // The section sits at the bottom of the stack; everything above it is a block.
    if (!nesting_reported_ && collector->stack_size() > kMaxOpenBlocks) {
        nesting_reported_ = true;
        collector->report_error({MarkupErrorKind::NestingTooDeep, line, {}, {}});
    }
}

void ParseContext::add_block(Block block, ParseState state) {
    check_depth();
    collector->add_block(std::move(block), std::move(state));
}

void ParseContext::add_block_with_id(std::uint16_t id, ParseState state) {
    check_depth();
    collector->add_block_with_id(id, std::move(state));
}

}  // namespace nivra
