#include "parser_nivra/parser/parser_factory.h"

#include <utility>

#include "parser_nivra/parser/parser_meter.h"
#include "parser_nivra/parser/parser_trace.h"

namespace nivra::parser_factory {

std::unique_ptr<Parser> with_layers(std::unique_ptr<Parser> core, const ParserOptions& options) {
    std::unique_ptr<Parser> parser = std::move(core);
    if (options.metrics) {
        parser = std::make_unique<MeteredParser>(std::move(parser), options.metrics);
    }
    if (options.trace) {
        parser = std::make_unique<TracedParser>(std::move(parser));
    }
    return parser;
}

}  // namespace nivra::parser_factory
