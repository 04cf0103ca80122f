#pragma once

// The meter layer of a parser: every call is recorded in the timings registry as
// "parser.parse_chars" or "parser.parse_str".

#include <memory>
#include <string_view>

#include "parser_nivra/parser/parser.h"
#include "shared/components/metrics/metrics.h"

namespace nivra {

class MeteredParser final : public Parser {
  public:
    MeteredParser(std::unique_ptr<Parser> inner, SharedMetrics metrics);

    ParsedContent parse_chars(std::unique_ptr<CharSource> source) const override;
    ParsedContent parse_str(std::string_view text) const override;

    const Parser& inner() const noexcept { return *inner_; }

  private:
    std::unique_ptr<Parser> inner_;
    SharedMetrics metrics_;
};

}  // namespace nivra
