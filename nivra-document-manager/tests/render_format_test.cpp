/*
 * Tests render_format, which picks a document writer by a one-byte format value. Expected texts
 * come from direct calls to the writers, from fixed strings or, for the threaded test, from a
 * later render on a single thread. Documents are made by parsing markup or Markdown, or are built
 * by hand where a test needs element ids that the catalogue lacks. The later tests cover deep
 * nesting, the reading of a byte as a format, and the lookups shared between renders and threads.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <latch>
#include <thread>
#include <vector>

#include <string>
#include <string_view>

#include "content/data/types.h"
#include "content/dump/display_text.h"
#include "content/dump/document_dump.h"
#include "document_manager/render_format.h"
#include "parser_markdown/parser.h"
#include "parser_nivra/parser/nivra_parser.h"
#include "render_core/html/html_page.h"
#include "render_core/html/html_renderer.h"
#include "render_core/renders/render_error.h"
#include "render_markdown/markdown_render/actual_render_factory.h"
#include "render_markup/markup_render.h"
#include "render_markup/third_render.h"
#include "render_text/text_render/actual_render_factory.h"

namespace nivra {
namespace {

// A parse error is reported through EXPECT_FALSE, which does not stop the test, so the document is
// returned either way. Only metadata and children come from the parse; the name is fixed and no
// source is set.
Document markup_document(std::string_view text) {
    ParsedContent content = NivraParser(false, CommentMode::Keep).parse_str(text);
    EXPECT_FALSE(content.errors) << text;
    Document document;
    document.name = "Notes";
    document.metadata = std::move(content.metadata);
    document.children = std::move(content.children);
    return document;
}

Document markdown_document(std::string_view text) {
    return Document::new_import(MarkdownParser::convert(text));
}

// Must stay spelled exactly as the Markup writer spells it, because KnownTexts expects this text
// back unchanged. The second-level heading gives the outline its indented second line.
constexpr std::string_view kSample =
    "<metadata>title: Sample<>\n"
    "# Intro\n"
    "Some <bold>bold<> text and <link \"a b\">a link<>.\n"
    "<bullet decimal 3>one\ntwo<>\n"
    "## Details\n"
    "<table>x<|>y\nz<|>w<>\n"
    "<card red>a card<>";

std::string dump(const Document& document) {
    std::string out;
    document_dump::render(document, out);
    return out;
}

std::string display(const Document& document) {
    std::string out;
    to_display_text(document, out);
    return out;
}

TEST(RenderFormat, EachValueReachesItsWriter) {
    const Document document = markup_document(kSample);
    struct Case {
        RenderFormat format;
        std::string expected;
    };
    // Expected texts are produced by calling each writer directly, so the test pins which writer a
    // value selects, not what it writes. 9 and 255 lie outside the named formats and must give the
    // same outline as SectionTitles.
    const Case cases[] = {
        {RenderFormat::SectionTitles, nivra_render_text::render_section_titles(document)},
        {RenderFormat::HtmlPage,
         nivra_render_core_static::render_html_page(
             nivra_render_core_static::create_html_lookup(document), document)},
        {RenderFormat::Markdown, nivra_render_markdown::render_document(document)},
        {RenderFormat::Markup,
         nivra_render_markup::render_full(nivra_render_markup::create_full_lookup(), document)},
        {RenderFormat::Dump, dump(document)},
        {RenderFormat::MarkupShort,
         nivra_render_markup::render_short(nivra_render_markup::create_short_lookup(), document)},
        {RenderFormat::MarkupAlternate,
         nivra_render_markup::render_third(nivra_render_markup::create_third_lookup(), document)},
        {RenderFormat::DisplayText, display(document)},
        {RenderFormat::PlainText, nivra_render_text::render_document(document)},
        {static_cast<RenderFormat>(9), nivra_render_text::render_section_titles(document)},
        {static_cast<RenderFormat>(255), nivra_render_text::render_section_titles(document)},
    };
    for (const Case& c : cases) {
        const auto value = static_cast<int>(c.format);
        const std::string first = render_format::render_document(document, c.format);
        EXPECT_EQ(first, c.expected) << "format " << value;
        EXPECT_FALSE(first.empty()) << "format " << value;
        EXPECT_EQ(render_format::render_document(document, c.format), first)
            << "format " << value << " rendered twice";
    }
    // The formats differ, so each value reached a writer of its own.
    for (const Case& a : cases) {
        for (const Case& b : cases) {
            // Takes each pair once, lower value first. The limit of 8 leaves out 9 and 255, whose
            // text is the outline again; without it, comparing them with SectionTitles would fail.
            if (static_cast<int>(a.format) < static_cast<int>(b.format) &&
                static_cast<int>(b.format) <= 8) {
                EXPECT_NE(a.expected, b.expected)
                    << static_cast<int>(a.format) << " and " << static_cast<int>(b.format);
            }
        }
    }
}

TEST(RenderFormat, KnownTexts) {
    struct Case {
        const char* name;
        Document document;
        RenderFormat format;
        std::string expected;
    };
    const Case cases[] = {
        {"plain text of a numbered list", markup_document("<bullet decimal 3>a\nb<>"),
         RenderFormat::PlainText, "3. a\n4. b"},
        {"markup of a numbered list is the input", markup_document("<bullet decimal 3>a\nb<>"),
         RenderFormat::Markup, "<bullet decimal 3>a\nb<>"},
        {"markup of the sample is the input", markup_document(kSample), RenderFormat::Markup,
         std::string(kSample)},
        {"outline of the sample", markup_document(kSample), RenderFormat::SectionTitles,
         "Intro\n\tDetails"},
        {"markdown imported as markup", markdown_document("# Title\n\nPara"), RenderFormat::Markup,
         "# Title\n\nPara"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(render_format::render_document(c.document, c.format), c.expected) << c.name;
    }
}

// Cards, lists and tables inside one another up to the parsers' nesting cap, and beyond it:
// the parser flattens what lies deeper.
std::string deeply_nested_markup(std::size_t levels) {
    constexpr std::string_view kOpenings[] = {"<card>", "<bullet>", "<table>"};
    std::string text = "# Deep\n";
    for (std::size_t i = 0; i < levels; ++i) {
        text += kOpenings[i % 3];
    }
    // The bold adds an opening without adding a closing tag: levels 2 gives "<card><bullet>x
    // <bold>y<><>" after the heading, three openings against two closings. The test that uses this
    // text does not check the parse errors.
    text += "x <bold>y";
    for (std::size_t i = 0; i < levels; ++i) {
        text += "<>";
    }
    return text;
}

// Counts containers on the deepest path; other nodes, such as text, add nothing, and an empty list
// gives 0. A section holding one empty card gives 1 + (1 + 0) = 2.
std::size_t depth_of(const NodeList& nodes) {
    std::size_t deepest = 0;
    for (const Node& node : nodes) {
        if (const auto* container = get_if<Container>(&node)) {
            deepest = std::max(deepest, 1 + depth_of(container->children()));
        }
    }
    return deepest;
}

TEST(RenderFormat, DocumentsNestedToTheParsersCapRenderInEveryFormat) {
    // 256 levels fill the cap exactly and 300 exceed it by 44; both must end at the same depth, 1
    // for the section plus 256 for the blocks.
    for (const std::size_t levels : {std::size_t{256}, std::size_t{300}}) {
        ParsedContent content =
            NivraParser(false, CommentMode::Keep).parse_str(deeply_nested_markup(levels));
        Document document;
        document.children = std::move(content.children);
        // The section and 256 blocks below it.
        EXPECT_EQ(depth_of(document.children), 257u) << levels;
        for (int format = 0; format <= 8; ++format) {
            const std::string text =
                render_format::render_document(document, static_cast<RenderFormat>(format));
            EXPECT_NE(text.find("Deep"), std::string::npos) << "format " << format;
            // Format 0 is left out because y stands in the body, and the outline carries section
            // titles only.
            if (format != 0) {
                EXPECT_NE(text.find('y'), std::string::npos) << "format " << format;
            }
        }
    }
}

TEST(RenderFormat, IdentifiersOutsideTheCatalogue) {
    struct Case {
        const char* name;
        Node node;
        const char* internal_error;
        const char* plain_text;
        const char* dump;
        const char* display_line;
    };
    // Puts the node before the text "kept", so that finding the text in the output shows the
    // writer went on past the unknown id.
    const auto section_with = [](Node node) {
        Document document;
        document.name = "D";
        Section section;
        section.children.push_back(std::move(node));
        section.children.push_back(Content{Text{"kept"}});
        document.children.push_back(Container{std::move(section)});
        return document;
    };
    // Each id is one past the end of its range. The dump shows how the two differ: the block
    // closes on its own line before "kept", while the property stays open, so "kept" is indented
    // under it and the missing close is reported at the end.
    const Case cases[] = {
        {"block 14", Container{Block{14, std::nullopt, {}}},
         "Block id 14 is out of range (0 - 13).", "kept",
         "<?>\n<>                                          \u2190 closes <?> (L1)\n\"kept\"\n",
         "        [Block : ? ]\n"},
        {"property 31", Property{PropertyElement{31, std::nullopt, false}},
         "ElementProperty id 31 is out of range (0 - 30).", "kept",
         "<?>\n    \"kept\"\n                                            \u2190 \u26A0 <?> (L1) "
         "never "
         "closed - auto-closed here\n",
         "        <?>\n"},
    };
    for (const Case& c : cases) {
        const Document document = section_with(c.node);
        for (const RenderFormat format :
             {RenderFormat::Markup, RenderFormat::MarkupShort, RenderFormat::MarkupAlternate}) {
            try {
                render_format::render_document(document, format);
                ADD_FAILURE() << c.name << ": format " << static_cast<int>(format)
                              << " gave no error";
            } catch (const RenderError& error) {
                EXPECT_STREQ(error.what(), c.internal_error) << c.name;
            }
        }
        // Unlike the markup writers, the three formats tested from here on do not throw: plain
        // text drops the unknown node, while the dump and the display text show it as a question
        // mark.
        EXPECT_EQ(render_format::render_document(document, RenderFormat::PlainText), c.plain_text)
            << c.name;
        EXPECT_EQ(render_format::render_document(document, RenderFormat::Dump), c.dump) << c.name;
        EXPECT_EQ(render_format::render_document(document, RenderFormat::DisplayText),
                  std::string("[Document : id: 0, name: \"D\"]\n"
                              "    [Section : id: 0, level: 0, name: \"None\"]\n") +
                      c.display_line + "        \"kept\"\n")
            << c.name;
    }
}

TEST(RenderFormat, FromByteKeepsTheNineAndReadsEveryOtherByteAsTheOutline) {
    // The counter is an int because a std::uint8_t would wrap from 255 to 0 and the loop would
    // never end.
    for (int value = 0; value <= 255; ++value) {
        const RenderFormat expected =
            value <= 8 ? static_cast<RenderFormat>(value) : RenderFormat::SectionTitles;
        EXPECT_EQ(render_format::from_byte(static_cast<std::uint8_t>(value)), expected) << value;
    }
}

TEST(RenderFormat, LookupsAreBuiltOnceAndShared) {
    Document first;
    first.source = source::File{"/docs/first.nivra"};
    const Document second;
    // One document has a source and the other has none, so equal lookups show that the shared part
    // does not depend on the document. The markup lookups take no document and are compared by
    // address.
    EXPECT_EQ(nivra_render_core_static::create_html_lookup(first).lookup,
              nivra_render_core_static::create_html_lookup(second).lookup);
    EXPECT_EQ(&nivra_render_markup::create_full_lookup(),
              &nivra_render_markup::create_full_lookup());
    EXPECT_EQ(&nivra_render_markup::create_short_lookup(),
              &nivra_render_markup::create_short_lookup());
    EXPECT_EQ(&nivra_render_markup::create_third_lookup(),
              &nivra_render_markup::create_third_lookup());
}

// The threads start together, so the shared lookups are also built while several threads ask
// for them; each thread's document places its images in a folder of its own.
TEST(RenderFormat, ThreadsRenderingAtOnceGetTheTextsOfOneThread) {
    constexpr int kThreads = 4;
    constexpr int kRounds = 10;
    std::vector<Document> documents;
    for (int t = 0; t < kThreads; ++t) {
        Document document = markup_document(std::string(kSample) + "\n<image img/a.png>");
        // Gives each document a different file name, so its image path differs too: document 2
        // must render n2/img/a.png. A folder taken from another thread's document would show in
        // the HTML text.
        document.source = source::File{"/docs/n" + std::to_string(t) + ".nivra"};
        documents.push_back(std::move(document));
    }
    // Sized before the threads start, so each thread appends to its own element without a lock and
    // the outer vector never moves.
    std::vector<std::vector<std::string>> texts(kThreads);
    std::latch start(kThreads);
    {
        // The jthreads join at the end of this block, so the checks below read the texts only
        // after all writing has finished.
        std::vector<std::jthread> threads;
        for (int t = 0; t < kThreads; ++t) {
            threads.emplace_back([&, t] {
                start.arrive_and_wait();
                for (int round = 0; round < kRounds; ++round) {
                    for (int format = 0; format <= 8; ++format) {
                        texts[t].push_back(render_format::render_document(
                            documents[t], static_cast<RenderFormat>(format)));
                    }
                }
            });
        }
    }
    for (int t = 0; t < kThreads; ++t) {
        // Ten rounds of nine formats give 90 texts, and each text sits at round * 9 + format, for
        // example round 2, format 3 at 21. The ASSERT ends the test before a short vector can be
        // indexed.
        ASSERT_EQ(texts[t].size(), std::size_t{kRounds * 9});
        for (int format = 0; format <= 8; ++format) {
            const std::string alone =
                render_format::render_document(documents[t], static_cast<RenderFormat>(format));
            for (int round = 0; round < kRounds; ++round) {
                EXPECT_EQ(texts[t][round * 9 + format], alone)
                    << "thread " << t << ", format " << format << ", round " << round;
            }
        }
        const std::string image = "<img src=\"n" + std::to_string(t) + "/img/a.png\" />";
        // The format's value works as an index here because the first nine texts are those of
        // round 0.
        EXPECT_NE(texts[t][static_cast<int>(RenderFormat::HtmlPage)].find(image), std::string::npos)
            << image;
    }
}

}  // namespace
}  // namespace nivra
