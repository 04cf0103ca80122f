/*
 * Puts the metering and tracing decorators around a core parser through one shared helper, so that
 * the parsers' create functions need not repeat the wrapping; ownership of the core moves in.
 */
#include "parser_nivra/parser/parser_factory.h"

#include <utility>

#include "parser_nivra/parser/parser_meter.h"
#include "parser_nivra/parser/parser_trace.h"
#include "shared/components/layers/layer_stack.h"

namespace nivra::parser_factory {

std::unique_ptr<Parser> with_layers(std::unique_ptr<Parser> core, const ParserOptions& options) {
    return layer_stack::wrap<Parser, MeteredParser, TracedParser>(std::move(core), options.metrics,
                                                                  options.trace);
}

}  // namespace nivra::parser_factory
