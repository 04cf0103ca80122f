#pragma once

// The markdown text the markdown benchmarks share, and the reference they measure against:
// cmark-gfm's own parser with the extensions the markdown import enables.

#include <cmark-gfm-core-extensions.h>
#include <cmark-gfm.h>

#include <cstddef>
#include <memory>
#include <string>

namespace nivra::bench {

// Headings, paragraphs with emphasis, links, inline code and raw HTML, nested lists, a task
// list, a quote, a table, a fenced code block, an image and an HTML block, repeated to at
// least `bytes`.
inline std::string generated_markdown(std::size_t bytes) {
    const std::string piece =
        "# Release notes\n\n"
        "Some *emphasis*, **strong text**, ~~struck~~ words, `inline code` and a "
        "[link](https://example.com/a%20b) in a paragraph with <angle> & ampersand that runs "
        "on for a while.\n"
        "A soft break, then more text.  \nAnd a hard break.\n\n"
        "## Lists\n\n"
        "1. first item\n"
        "   - nested bullet\n"
        "   - another nested one\n"
        "     1. deeper\n"
        "2. second item\n"
        "3. third item\n\n"
        "- [x] done task\n"
        "- [ ] open task\n\n"
        "> A quote with *style*\n> over two lines.\n\n"
        "| Name | Value | Note |\n"
        "|------|:-----:|------|\n"
        "| a    | 1     | x    |\n"
        "| b    | 2     | **y** |\n\n"
        "```cpp\nint main() {\n    return 0;\n}\n```\n\n"
        "![logo](img/logo.png)\n\n"
        "<div class=\"note\">\n<p>Raw HTML</p>\n</div>\n\n"
        "---\n\n";
    std::string text;
    text.reserve(bytes + piece.size());
    while (text.size() < bytes) {
        text += piece;
    }
    return text;
}

struct CmarkParserFree {
    void operator()(cmark_parser* parser) const { cmark_parser_free(parser); }
};
using CmarkParser = std::unique_ptr<cmark_parser, CmarkParserFree>;

// A cmark-gfm parser with the table, strikethrough and tasklist extensions attached.
inline CmarkParser cmark_gfm_parser() {
    cmark_gfm_core_extensions_ensure_registered();
    CmarkParser parser(cmark_parser_new(CMARK_OPT_DEFAULT));
    for (const char* name : {"table", "strikethrough", "tasklist"}) {
        cmark_parser_attach_syntax_extension(parser.get(), cmark_find_syntax_extension(name));
    }
    return parser;
}

}  // namespace nivra::bench
