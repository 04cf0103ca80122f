/*
 * Builds the markup parser from the trace and comment mode options, then hands it to the shared
 * layering.
 */
#include <memory>

#include "parser_nivra/parser/nivra_parser.h"
#include "parser_nivra/parser/parser_factory.h"

namespace nivra {

std::unique_ptr<Parser> NivraParser::create(const ParserOptions& options) {
    return parser_factory::with_layers(
        std::make_unique<NivraParser>(options.trace, options.comment_mode), options);
}

}  // namespace nivra
