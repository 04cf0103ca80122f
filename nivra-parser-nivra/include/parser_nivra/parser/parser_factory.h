#pragma once

// The layering that every parser constructor applies to its core: the meter layer when the
// options carry a timings registry, then the trace layer outermost when they ask for
// tracing, so that its exit line also times the meter layer.

#include <memory>

#include "parser_nivra/parser/parser.h"
#include "parser_nivra/parser/parser_options.h"

namespace nivra::parser_factory {

std::unique_ptr<Parser> with_layers(std::unique_ptr<Parser> core, const ParserOptions& options);

}  // namespace nivra::parser_factory
