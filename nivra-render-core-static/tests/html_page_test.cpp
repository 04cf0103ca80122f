/*
 * Checks the complete HTML page: a fixed head, the style sheet, the rendered body and a fixed end.
 * The expected page is put together from literals here and from the style sheet read from the
 * source tree, so the sheet in the page must match that file byte for byte. Further tests look at
 * the sheet itself, its line ends and its colours, and at how the body joins the head.
 */
#include "render_core/html/html_page.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "render_core/html/html_renderer.h"
#include "testing/content/tree.h"

namespace nivra {
namespace {

using namespace tree;
using nivra_render_core_static::create_html_lookup;
using nivra_render_core_static::render_html_page;

// The literals below are the expected pieces in page order; the style sheet goes between
// style_open and head_close, the body between head_close and page_close.
const std::string head =
    "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n\t<meta http-equiv=\"Content-type\" "
    "content=\"text/html;charset=UTF-8\" >\n\t<meta name=\"viewport\" "
    "content=\"width=device-width, "
    "initial-scale=1.0\">";
const std::string style_open = "\n\t<style type=\"text/css\">\n";
const std::string head_close = "\n\t</style>\n</head>\n<body>\n";
const std::string page_close = "\n\t</body>\n</html>";

// Reads the sheet from the directory in NIVRA_SOURCE_DIR, or from the root set at build time when
// the variable is absent. A file that cannot be opened is reported as a failure and yields an
// empty text.
std::string read_style_sheet() {
    const char* root = std::getenv("NIVRA_SOURCE_DIR");
    const std::string path = std::string(root != nullptr ? root : NIVRA_SOURCE_ROOT) +
                             "/frontend/assets/css/nivra-html-file.css";
    // Binary mode keeps the carriage returns, which text mode drops on some platforms.
    std::ifstream file(path, std::ios::binary);
    EXPECT_TRUE(file.good()) << path;
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The lookup and the page must come from the same document, as its source decides the image
// locations.
std::string page_of(Document document) {
    return render_html_page(create_html_lookup(document), document);
}

TEST(HtmlPage, EmptyDocumentIsTheFixedPiecesAroundTheStyleSheet) {
    const std::string css = read_style_sheet();
    // The sizes guard the literals themselves: a slip in one of them is reported as a wrong length
    // before the long page comparison.
    ASSERT_EQ(head.size(), 180u);
    ASSERT_EQ(style_open.size(), 26u);
    ASSERT_EQ(head_close.size(), 26u);
    ASSERT_EQ(page_close.size(), 17u);
    EXPECT_EQ(page_of(Document{}), head + style_open + css + head_close + page_close);
}

TEST(HtmlPage, StyleSheetKeepsItsLineEndsAndFrame) {
    const std::string css = read_style_sheet();
    ASSERT_FALSE(css.empty());
    EXPECT_TRUE(css.starts_with("@charset \"UTF-8\";\r\n"));
    EXPECT_TRUE(css.ends_with("\r\n/*# sourceMappingURL=nivra-html-file.css.map */\r\n"));
    // Visits the line feeds one by one and wants a carriage return in front of each. The pos > 0
    // test comes first so that a line feed at byte 0 does not read before the text.
    for (std::size_t pos = css.find('\n'); pos != std::string::npos;
         pos = css.find('\n', pos + 1)) {
        ASSERT_TRUE(pos > 0 && css[pos - 1] == '\r') << "bare line feed at byte " << pos;
    }
}

TEST(HtmlPage, StyleSheetHoldsTheContentColours) {
    const std::string css = read_style_sheet();
    // One custom property with its value in the dark and in the light scheme.
    struct Colour {
        const char* property;
        const char* dark;
        const char* light;
    };
    // Values are compared as written in the sheet, so letter case counts, and "yellow" would not
    // match "#ffff00".
    const std::vector<Colour> colours = {
        {"--nivra-color", "#ffffff", "#000000"},
        {"--nivra-background", "#181818", "#ffffff"},
        {"--nivra-background-inverse", "#F0F0F0", "#404040"},
        {"--nivra-box-background", "#242424", "#f0f0f0"},
        {"--nivra-box-sideline", "#808080", "#b0b0b0"},
        {"--nivra-box-in-box-background", "#303030", "#d0d0d0"},
        {"--nivra-caution-color", "#FFD800", "#B39700"},
        {"--nivra-code-background", "#303030", "#f0f0f0"},
        {"--nivra-dim-color", "#808080", "#a0a0a0"},
        {"--nivra-divider-line", "#606060", "#c0c0c0"},
        {"--nivra-highlight-background", "#808000", "yellow"},
        {"--nivra-important-color", "darkorange", "#E67E00"},
        {"--nivra-link-color", "#66B0FF", "#006EE6"},
        {"--nivra-link-focus-color", "#B3D7FF", "#4DA3FF"},
        {"--nivra-note-color", "#85E085", "#57902b"},
        {"--nivra-outline-color", "#404040", "#D0D0D0"},
        {"--nivra-outline-in-box-color", "#707070", "#B0B0B0"},
        {"--nivra-stripe-background", "#202020", "#f0f0f0"},
        {"--nivra-stripe-in-box-background", "#383838", "#d0d0d0"},
        {"--nivra-tag-highlight", "#e8e8e8", "#e8e8e8"},
        {"--nivra-tagline-color", "#606060", "#d0d0d0"},
        {"--nivra-var-color", "#DB80FF", "#C437FB"},
        {"--nivra-warning-color", "#FF1948", "crimson"},
        {"--foreground", "white", "black"},
        {"--background", "#181818", "white"},
        {"--placeholder-color", "#606060", "#B0B0B0"},
        {"--quiet-color", "#808080", "#808080"},
        {"--link-color", "#3395FF", "#006EE6"},
        {"--link-hover-color", "#66B0FF", "#1A87FF"},
        {"--link-active-color", "#B3D8FF", "#4D4C4C"},
        {"--section-background", "#282828", "#EBECEC"},
    };
    for (const Colour& c : colours) {
        // The dark value stands at an indent of two blanks and the light one at four. The line end
        // in front pins the indent, so the dark pattern cannot match a light line. The second
        // search starts at the dark match; if that is missing, it starts at npos and fails as
        // well.
        const std::size_t dark =
            css.find(std::string("\r\n  ") + c.property + ": " + c.dark + ";\r\n");
        const std::size_t light =
            css.find(std::string("\r\n    ") + c.property + ": " + c.light + ";\r\n", dark);
        EXPECT_NE(dark, std::string::npos) << c.property;
        EXPECT_NE(light, std::string::npos) << c.property;
    }
    // Looked for once and without an indent, as it is not part of the dark and light pairs.
    EXPECT_NE(css.find("--popup-help-background: #508CC6;"), std::string::npos);
}

TEST(HtmlPage, BodyFollowsTheHeadWithoutIndentation) {
    Document document;
    // The source gives relative images their folder: "/docs/notes.nivra" leads to "notes/" in
    // front of "img/a.png".
    document.source = source::File{"/docs/notes.nivra"};
    // The text is escaped while the html node passes through, and the section numbers become the
    // id attributes.
    document.children.push_back(section(0, {text("a<b"), html("<i>x</i>"), image("img/a.png")}));
    document.children.push_back(section(1, {text("c")}));
    const std::string page = page_of(document);
    const std::string prefix = head + style_open + read_style_sheet() + head_close;
    // This has to hold before substr, which throws when the page is shorter than the prefix.
    ASSERT_TRUE(page.starts_with(prefix));
    EXPECT_EQ(page.substr(prefix.size()),
              "<section id=\"0\">a&lt;b<i>x</i><img src=\"notes/img/a.png\" /></section>"
              "<section id=\"1\">c</section>" +
                  page_close);
}

}  // namespace
}  // namespace nivra
