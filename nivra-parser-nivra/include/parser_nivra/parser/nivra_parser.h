#pragma once

// The parser of Nivra's own markup language (".nivra", ".niv"). Every parse builds its own
// character stack, tokenizer and collector and drops them before it returns, so one parser
// object may serve any number of parses, on any thread.

#include <memory>
#include <string_view>

#include "content/data/types/parsed_content.h"
#include "parser_nivra/components/char_iterator/comment_mode.h"
#include "parser_nivra/parser/parser.h"
#include "parser_nivra/parser/parser_options.h"
#include "shared/utils/char_source.h"

namespace nivra {

class NivraParser final : public Parser {
  public:
    // `trace` wraps each parse's collector in its trace layer; `comment_mode` picks the
    // comment layer of each parse.
    NivraParser(bool trace, CommentMode comment_mode) noexcept
        : trace_(trace), comment_mode_(comment_mode) {}

    // The core with `trace` and `comment_mode` from the options, wrapped in the layers that
    // the options ask for (target nivra-parser-nivra-factory).
    static std::unique_ptr<Parser> create(const ParserOptions& options);

    ParsedContent parse_chars(std::unique_ptr<CharSource> source) const override;
    ParsedContent parse_str(std::string_view text) const override;

    // One parse. It never fails: every problem becomes an error text in the result.
    static ParsedContent parse(bool trace, CommentMode comment_mode,
                               std::unique_ptr<CharSource> source);
    // The same over a borrowed text.
    static ParsedContent parse_text(bool trace, CommentMode comment_mode, std::string_view text);

    bool trace() const noexcept { return trace_; }
    CommentMode comment_mode() const noexcept { return comment_mode_; }

  private:
    bool trace_;
    CommentMode comment_mode_;
};

}  // namespace nivra
