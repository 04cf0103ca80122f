// Opens any bytes as a markdown file and writes it the ways a user can ask for it: the HTML
// of each section, as a document window shows them, and the markdown export.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "content/data/types.h"
#include "document_manager/render_format.h"
#include "fuzz_finding.h"
#include "parser_markdown/parser.h"
#include "render_core/engine_options.h"
#include "render_core/html/html_renderer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace nivra;
    static const std::unique_ptr<Parser> parser = MarkdownParser::new_plain();
    // The import repairs its own input, so the bytes go in as they are.
    ParsedContent parsed =
        parser->parse_str(std::string_view(reinterpret_cast<const char*>(data), size));
    Document document;
    document.name = "D";
    document.source = source::File{"notes/d.md"};
    document.metadata = std::move(parsed.metadata);
    document.children = std::move(parsed.children);

    fuzz::without_exception("markdown render", [&] {
        const std::unique_ptr<Renderer> renderer = nivra_render_core_static::create_renderer(
            EngineOptions{}, document, "asset://localhost/");
        (void)renderer->render_children(document.children);
        (void)render_format::render_document(document, RenderFormat::Markdown);
    });
    return 0;
}
