/*
 * Runs a whole parse: the text is cut into tokens, the parse loop steps through them while the
 * collector fills local lists, and those are then moved into the result. Errors are gathered as
 * data and turned into sentences at the end.
 */
#include "parser_nivra/parser/nivra_parser.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "content/data/types/node_memory.h"
#include "parser/markup/parse_loop.h"
#include "parser_nivra/parser/collector/collector.h"
#include "parser_nivra/parser/parse_context.h"
#include "parser_nivra/tokenizer/tokenizer_stack.h"

namespace nivra {

ParsedContent NivraParser::parse_chars(std::unique_ptr<CharSource> source) const {
    return parse(trace_, comment_mode_, std::move(source));
}

ParsedContent NivraParser::parse_str(std::string_view text) const {
    return parse_text(trace_, comment_mode_, text);
}

ParsedContent NivraParser::parse(bool trace, CommentMode comment_mode,
                                 std::unique_ptr<CharSource> source) {
    // Read in full into a local string, because `parse_text` takes a view that must stay valid
    // until it returns.
    const std::string text = source->rest();
    source.reset();
    return parse_text(trace, comment_mode, text);
}

ParsedContent NivraParser::parse_text(bool trace, CommentMode comment_mode, std::string_view text) {
    NodeList root;
    std::vector<MarkupError> errors;
    Metadata metadata;
    std::vector<std::uint64_t> section_starts;
    HiddenSpans hidden_spans;
    SharedCounters counters;
    {
        // This scope ends the context, and the collector it owns, before the lists handed to that
        // collector are moved from below.
        const NodeMemoryScope node_scope;
        ParseContext context(
            collector::create_collector(trace, root, metadata, errors, 0, section_starts));
        with_tokenizer(comment_mode, text, counters, hidden_spans, [&](auto& tokenizer) {
            ParseState state = parse_state::Start{};
            while (Token* token = tokenizer.next()) {
                // Set before the step, since reports and section starts made in it use these
                // values.
                context.line = tokenizer.token_line();
                context.line_start = tokenizer.token_line_start();
                state = parse_loop::step(state, context, *token);
            }
            // Closes blocks that the markup left open by implication before the section itself is
            // completed.
            parse_loop::finish_input(std::move(state), context);
            context.collector->complete_section();
        });
    }
    std::optional<std::vector<std::string>> error_texts;
    // Without errors the result holds no list at all, not an empty one.
    if (!errors.empty()) {
        error_texts.emplace();
        error_texts->reserve(errors.size());
        for (const MarkupError& error : errors) {
            error_texts->push_back(error.display_text());
        }
    }
    ParsedContent content{std::move(root), std::move(error_texts), std::nullopt,
                          std::move(metadata)};
    return std::move(content).with_offsets(
        SectionOffsets{std::move(section_starts), std::move(hidden_spans)});
}

}  // namespace nivra
