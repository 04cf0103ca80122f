// Feeds any bytes to the markdown import and walks the result the way the word indexer
// does. A crash, a sanitizer report, an exception or a hang is a finding.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "content/data/types.h"
#include "parser_markdown/parser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::unique_ptr<nivra::Parser> parser = nivra::MarkdownParser::new_plain();
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    const nivra::ParsedContent content = parser->parse_str(text);
    for (const nivra::Node& node : content.children) {
        if (const auto* container = get_if<nivra::Container>(&node)) {
            (void)nivra::Node::collect(container->children());
            (void)nivra::Node::collect_texts(container->children());
        }
    }
    if (!content.offsets || content.offsets->section_starts.empty() || content.children.empty()) {
        __builtin_trap();
    }
    return 0;
}
