#pragma once

// What the parse loop and the element builders share during one markup parse: the collector,
// the once-per-process vocabulary tables and the position of the current token.

#include <cstdint>
#include <memory>
#include <string_view>

#include "parser_nivra/catalogue/element_name_table.h"
#include "parser_nivra/parser/collector/collector.h"
#include "parser_nivra/parser/parse_state.h"
#include "parser_nivra/tokenizer/token.h"
#include "parser_nivra/values/keyword_tables.h"

namespace nivra {

class ParseContext {
  public:
    explicit ParseContext(std::unique_ptr<Collector> collector,
                          const KeywordTables& keywords = KeywordTables::shared(),
                          const ElementNameTable& names = ElementNameTable::shared());

    // A token that the state does not accept: its "impossible" sentence, the state's name
    // and the token kind.
    void report_unexpected_token(const Token& token, const ParseState& state);
    void report_unexpected_state(const ParseState& state, std::string_view action);

    // Open a block through the collector. Past the nesting cap the collector flattens it;
    // the first time that happens the parse gets one error saying so.
    void add_block(Block block, ParseState state);
    void add_block_with_id(std::uint16_t id, ParseState state);

    std::unique_ptr<Collector> collector;
    const KeywordTables& keywords;
    const ElementNameTable& names;
    // The element whose opening is being read while the state is `Element`.
    PendingElement pending_element{name_entry::Unknown{}, {}, {}, false};
    // Line and line start of the current token.
    std::uint64_t line = 1;
    std::uint64_t line_start = 0;

  private:
    void check_depth();

    bool nesting_reported_ = false;
};

}  // namespace nivra
