#pragma once

// What a parser constructor is given. The engine fills one record from its run flags.

#include "parser_nivra/components/char_iterator/comment_mode.h"
#include "shared/components/metrics/metrics.h"

namespace nivra {

struct ParserOptions {
    // The timings registry; present (not null) when timings are on.
    SharedMetrics metrics = nullptr;
    // Carried for the engine; no parser reads it.
    bool debug = false;
    // Adds the trace layer, and for the markup parser also traces its collector.
    bool trace = false;
    // Read by the markup parser only. The engine passes its show-private mode here.
    CommentMode comment_mode = CommentMode::Keep;
};

}  // namespace nivra
