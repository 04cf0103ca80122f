// Feeds any bytes to the markup parser, the first byte choosing the comment mode, and walks
// the result the way the word indexer does. A crash, a sanitizer report, an exception (the
// collector's broken-precondition error among them) or a hang is a finding.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "content/data/types.h"
#include "parser_nivra/parser/nivra_parser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const auto mode = static_cast<nivra::CommentMode>(data[0] % 4);
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);

    const nivra::NivraParser parser(false, mode);
    const nivra::ParsedContent content = parser.parse_str(text);
    for (const nivra::Node& node : content.children) {
        if (const auto* container = get_if<nivra::Container>(&node)) {
            (void)nivra::Node::collect(container->children());
            (void)nivra::Node::collect_texts(container->children());
        }
    }
    if (!content.offsets || content.children.empty()) {
        __builtin_trap();
    }
    return 0;
}
