#pragma once

// Builds the tokenizer of one markup parse and hands it to a callable. The input is made
// well-formed first (each ill-formed sequence becomes U+FFFD, as a character source reads it;
// offsets count the repaired text), its comments are read as the comment mode says, once,
// and the tokenizer then scans the bytes that remain.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "parser_nivra/components/char_iterator/comment_mode.h"
#include "parser_nivra/components/char_iterator/markup_text.h"
#include "parser_nivra/components/char_iterator/shared_spans.h"
#include "parser_nivra/tokenizer/state.h"
#include "shared/utils/char_source.h"
#include "shared/utils/utf8.h"

namespace nivra {

// Calls `body(tokenizer)` with the tokenizer over `input` and returns what it returns.
template <typename Body>
decltype(auto) with_tokenizer(CommentMode mode, std::string_view input, SharedCounters& counters,
                              HiddenSpans& spans, Body&& body) {
    const std::optional<std::string> repaired = utf8::repaired(input);
    const std::string_view text = repaired ? std::string_view(*repaired) : input;
    Tokenizer tokenizer(MarkupText::read(text, mode, spans), text, counters);
    return std::forward<Body>(body)(tokenizer);
}

// The same over the rest of a character source, which is dropped once read.
template <typename Body>
decltype(auto) with_tokenizer(CommentMode mode, std::unique_ptr<CharSource> input,
                              SharedCounters& counters, HiddenSpans& spans, Body&& body) {
    const std::string text = input->rest();
    input.reset();
    return with_tokenizer(mode, std::string_view(text), counters, spans, std::forward<Body>(body));
}

}  // namespace nivra
