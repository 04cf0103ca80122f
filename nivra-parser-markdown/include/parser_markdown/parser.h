#pragma once

// The markdown import: CommonMark with tables, strikethrough and task lists, turned into the
// same content tree that the markup parser builds. It never fails.

#include <memory>
#include <string_view>

#include "content/data/types/parsed_content.h"
#include "parser_nivra/parser/parser.h"
#include "parser_nivra/parser/parser_options.h"

namespace nivra {

class MarkdownParser final : public Parser {
  public:
    // The core with the layers that the options ask for; the comment mode is not read.
    static std::unique_ptr<Parser> create(const ParserOptions& options);
    // The bare core, without timing or trace layers, whatever the engine's flags.
    static std::unique_ptr<Parser> new_plain();

    // Converts a whole markdown text. Bytes that are not UTF-8 become U+FFFD first; the
    // section offsets count the converted text.
    static ParsedContent convert(std::string_view text);

    // Reads the rest of the source as one text and converts it.
    ParsedContent parse_chars(std::unique_ptr<CharSource> source) const override;
    ParsedContent parse_str(std::string_view text) const override;
};

}  // namespace nivra
