#pragma once

// The trace layer of a parser: an entry and an exit line around every call, naming
// "parser.parse_chars" or "parser.parse_str". Below trace level it calls straight through
// and reads no clock, so it may stay in place for every parse.

#include <memory>
#include <string_view>

#include "parser_nivra/parser/parser.h"

namespace nivra {

class TracedParser final : public Parser {
  public:
    explicit TracedParser(std::unique_ptr<Parser> inner);

    ParsedContent parse_chars(std::unique_ptr<CharSource> source) const override;
    ParsedContent parse_str(std::string_view text) const override;

    const Parser& inner() const noexcept { return *inner_; }

  private:
    std::unique_ptr<Parser> inner_;
};

}  // namespace nivra
