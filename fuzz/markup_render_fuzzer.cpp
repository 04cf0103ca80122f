// Opens any bytes as a markup file (the first byte choosing the comment mode) and writes the
// document the ways a user can ask for it: the whole HTML page, the markup with full element
// names and the plain text. The markup written is then read back, as a save and reopen would.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "content/data/types.h"
#include "document_manager/render_format.h"
#include "fuzz_finding.h"
#include "parser_nivra/parser/nivra_parser.h"
#include "shared/utils/utf8.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace nivra;
    if (size == 0) {
        return 0;
    }
    const auto mode = static_cast<CommentMode>(data[0] % 4);
    // The reader repairs a markup file's text before the parser sees it.
    const std::string text =
        utf8::to_valid(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));

    ParsedContent parsed = NivraParser(false, mode).parse_str(text);
    Document document;
    document.name = "D";
    document.source = source::File{"notes/d.niv"};
    document.metadata = std::move(parsed.metadata);
    document.children = std::move(parsed.children);

    fuzz::without_exception("markup render", [&] {
        (void)render_format::render_document(document, RenderFormat::HtmlPage);
        (void)render_format::render_document(document, RenderFormat::PlainText);
        const std::string markup = render_format::render_document(document, RenderFormat::Markup);
        const ParsedContent again = NivraParser(false, CommentMode::Keep).parse_str(markup);
        if (!again.offsets) {
            fuzz::finding("the written markup reads back without section offsets");
        }
    });
    return 0;
}
