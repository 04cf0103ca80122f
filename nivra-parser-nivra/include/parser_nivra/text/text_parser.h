#pragma once

// Plain text and logs, and every document of an unknown kind: each line becomes one section
// holding the line in fixed-width type. Nothing is interpreted, nothing is reported.

#include <memory>
#include <string_view>

#include "content/data/types/parsed_content.h"
#include "parser_nivra/parser/parser.h"
#include "parser_nivra/parser/parser_options.h"

namespace nivra {

class TextParser final : public Parser {
  public:
    // The core with the layers that the options ask for.
    static std::unique_ptr<Parser> create(const ParserOptions& options);

    ParsedContent parse_chars(std::unique_ptr<CharSource> source) const override;
    ParsedContent parse_str(std::string_view text) const override;
};

}  // namespace nivra
