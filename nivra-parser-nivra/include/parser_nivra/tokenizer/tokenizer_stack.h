#pragma once

// Builds the character stack of one markup parse, chosen once by the comment mode, and hands
// the tokenizer on top of it to a callable. Each mode gets its own concrete stack type, so the
// parse runs without a virtual call per character and layer.

#include <memory>
#include <utility>

#include "parser_nivra/components/char_iterator/comment_layers.h"
#include "parser_nivra/components/char_iterator/comment_mode.h"
#include "parser_nivra/components/char_iterator/line_counting_source.h"
#include "parser_nivra/components/char_iterator/shared_spans.h"
#include "parser_nivra/tokenizer/state.h"
#include "shared/utils/char_source.h"

namespace nivra {

// Calls `body(tokenizer)` with the tokenizer over `input` and returns what it returns. A mode
// byte outside the four known values hides private regions, the engine's default.
template <typename Body>
decltype(auto) with_tokenizer(CommentMode mode, std::unique_ptr<CharSource> input,
                              SharedCounters& counters, HiddenSpans& spans, Body&& body) {
    LineCountingSource lines(std::move(input), counters);
    switch (mode) {
        case CommentMode::Keep: {
            Tokenizer<LineCountingSource> tokenizer(std::move(lines), counters);
            return std::forward<Body>(body)(tokenizer);
        }
        case CommentMode::Strip: {
            Tokenizer<CommentStripper> tokenizer(CommentStripper(std::move(lines)), counters);
            return std::forward<Body>(body)(tokenizer);
        }
        case CommentMode::HideMarked: {
            Tokenizer<MarkedRegionFilter> tokenizer(MarkedRegionFilter(std::move(lines)), counters);
            return std::forward<Body>(body)(tokenizer);
        }
        case CommentMode::HidePrivate:
        default: {
            Tokenizer<PrivateRegionFilter> tokenizer(PrivateRegionFilter(std::move(lines), spans),
                                                     counters);
            return std::forward<Body>(body)(tokenizer);
        }
    }
}

}  // namespace nivra
