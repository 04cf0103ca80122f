#pragma once

// Every document format that Nivra reads has one parser behind this interface: the markup
// language, plain text and markdown. A parser object keeps nothing that a parse changes: every
// call builds its own state, so one object may serve any number of parses, on any thread.
// Parsing never fails; problems become error texts in the result.

#include <memory>
#include <string_view>

#include "content/data/types/parsed_content.h"
#include "shared/utils/char_source.h"

namespace nivra {

class Parser {
  public:
    virtual ~Parser() = default;

    // Takes the source over, reads it to its end and drops it.
    virtual ParsedContent parse_chars(std::unique_ptr<CharSource> source) const = 0;
    // The same result for a borrowed text.
    virtual ParsedContent parse_str(std::string_view text) const = 0;

  protected:
    Parser() = default;
    Parser(const Parser&) = default;
    Parser& operator=(const Parser&) = default;
};

}  // namespace nivra
