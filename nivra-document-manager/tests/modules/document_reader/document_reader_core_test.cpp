/*
 * Runs the reader core from source to stored document and checks what it derives on the way:
 * parser choice, name, section list, word index, modification time and kept errors. Some tests
 * read real files from a temporary folder through retrieve; others hand the text to
 * retrieve_from_text, where the source only decides the kind and the fallback name. The expected
 * node trees come from calling the parsers directly, so these tests check the choice of parser and
 * not the parsing itself.
 */
#include "document_manager/modules/document_reader/document_reader_core.h"

#include <gtest/gtest.h>

#include "document_manager/modules/document_reader/document_kind.h"
#include "document_manager/modules/document_reader/source_reader_core.h"
#include "parser_markdown/parser.h"
#include "parser_nivra/parser/nivra_parser.h"
#include "parser_nivra/text/text_parser.h"
#include "testing/layers.h"
#include "testing/log_capture.h"
#include "testing/temp_dir.h"

namespace nivra {
namespace {

namespace fs = std::filesystem;

// Log target by which the captured messages are filtered. It has to match the one the reader logs
// under, or the check for an empty message list would pass without proving anything.
constexpr std::string_view reader_target =
    "nivra_document_manager::modules::document_reader::document_reader_core";

// Wraps a real source reader in the bare core, which takes ownership of it. The factory is
// bypassed, so no meter or trace layer of the document reader is around it.
DocumentReaderCore reader(const EngineOptions& options = {}) {
    return DocumentReaderCore(std::make_unique<SourceReaderCore>(), options);
}

// Computes the expected children with default parser options. PlainText leaves the switch and
// shares the final return, so every path through the function yields a list.
NodeList parsed_as(DocumentKind kind, std::string_view text) {
    const ParserOptions options;
    switch (kind) {
        case DocumentKind::Markdown:
            return MarkdownParser::create(options)->parse_str(text).children;
        case DocumentKind::Markup:
            return NivraParser::create(options)->parse_str(text).children;
        case DocumentKind::PlainText:
            break;
    }
    return TextParser::create(options)->parse_str(text).children;
}

TEST(DocumentReaderCore, FilesByKindAndName) {
    const testing::TempDir dir;
    struct Case {
        const char* file;
        std::string content;
        DocumentKind kind;
        const char* name;
        bool headings;
    };
    // Extensions match in any letter case, as Plan.NIV and readme.MarkDown show. A dot file such
    // as .bashrc and an extension like .log fall back to plain text, where a leading # is no
    // heading and the headings flag is false. For the name, a title in the metadata wins over a
    // name there, and either wins over the file stem.
    const Case cases[] = {
        {"my_notes.txt", "first line\nsecond line", DocumentKind::PlainText, "My Notes", false},
        {"Plan.NIV", "# Plan\n<b>bold<> text", DocumentKind::Markup, "Plan", true},
        {"the_way_of_kings.nivra", "# One", DocumentKind::Markup, "The Way of Kings", true},
        {"readme.MarkDown", "# Read\n*me*", DocumentKind::Markdown, "Readme", true},
        {".bashrc", "# not a heading\n", DocumentKind::PlainText, ".bashrc", false},
        {"server.log", "# not a heading", DocumentKind::PlainText, "Server", false},
        {"titled.nivra", "<meta>name: N\ntitle: T<>\n# H", DocumentKind::Markup, "T", true},
        {"named.nivra", "<meta>name: Just a Name<>\n# H", DocumentKind::Markup, "Just a Name",
         true},
    };
    const DocumentReaderCore core = reader();
    for (const Case& c : cases) {
        const std::string path = dir.write(c.file, c.content);
        const auto stored = core.retrieve(source::File{path});
        // A fatal check, because the lines below dereference the result.
        ASSERT_TRUE(stored) << c.file;
        // The reader hands out 0 for the id, whatever the source.
        EXPECT_EQ(stored->document.id, 0u) << c.file;
        EXPECT_EQ(stored->document.name, c.name) << c.file;
        EXPECT_EQ(stored->document.source, Source{source::File{path}}) << c.file;
        EXPECT_EQ(stored->document.children, parsed_as(c.kind, c.content)) << c.file;
        EXPECT_EQ(stored->headings, c.headings) << c.file;
        // Compared with the time on disk, which holds because nothing writes to the file after
        // dir.write.
        EXPECT_EQ(stored->modified, fs::last_write_time(path)) << c.file;
        EXPECT_EQ(stored->errors, std::vector<std::string>{}) << c.file;
    }
}

TEST(DocumentReaderCore, WebSourcesAndTextsWithoutFile) {
    const DocumentReaderCore core = reader();
    // The text is passed in, so the address is not fetched; names under .invalid are reserved and
    // do not resolve. Its .md ending still selects a kind with headings.
    const StoredDocument web =
        core.retrieve_from_text(source::Http{"https://example.invalid/notes/page.md"}, "# Page");
    EXPECT_EQ(web.document.name, "New Document");
    EXPECT_EQ(web.modified, std::nullopt);
    EXPECT_TRUE(web.headings);

    const StoredDocument titled = core.retrieve_from_text(
        source::Http{"https://example.invalid/a.nivra"}, "<meta>title: Web<>");
    EXPECT_EQ(titled.document.name, "Web");

    // With no source there is no extension to go by, so the text is treated as plain and has no
    // headings.
    const StoredDocument none = core.retrieve_from_text(Source{}, "line");
    EXPECT_EQ(none.document.name, "New Document");
    EXPECT_FALSE(none.headings);
}

TEST(DocumentReaderCore, DocumentMetadataSetsTheIndexDefaults) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> keys;
    };
    // Keys are lower-cased. With sub-words on, "foo.bar" is also indexed from its dot and from the
    // part after it, giving ".bar", "bar" and "foo.bar"; with "index-to: word" just the whole word
    // remains. "index: none" still indexes titles and body, and "Titles" is accepted with its
    // capital. Unknown values leave both settings at their defaults, which is why "a.b" again
    // yields three keys.
    const Case cases[] = {
        {"defaults: all, sub-words", "# Head\nfoo.bar", {".bar", "bar", "foo.bar", "head"}},
        {"index none means all", "<meta>index: none<>\n# Head\nbody", {"body", "head"}},
        {"titles", "<meta>index: Titles<>\n# Head\nbody", {"head"}},
        {"words", "<meta>index-to: word<>\n# Head\nfoo.bar", {"foo.bar", "head"}},
        {"invalid values keep the defaults",
         "<meta>index: some\nindex-to: deep<>\n# H\na.b",
         {".b", "a.b", "b", "h"}},
    };
    const DocumentReaderCore core = reader();
    for (const Case& c : cases) {
        const StoredDocument stored = core.retrieve_from_text(source::File{"/n/doc.nivra"}, c.text);
        std::vector<std::string> keys;
        // The keys are collected in visiting order and compared as a list, so this also requires
        // for_each_entry to go through them in sorted order.
        stored.word_index.for_each_entry(
            [&keys](std::string_view key, const WordIndex::Ids&) { keys.emplace_back(key); });
        EXPECT_EQ(keys, c.keys) << c.name;
    }
}

TEST(DocumentReaderCore, SectionHierarchyOfTheParsedDocument) {
    const StoredDocument stored =
        reader().retrieve_from_text(source::File{"/n/levels.nivra"}, "### A\n#### B\n# C");
    const std::optional<std::uint64_t> none;
    // Each entry holds the parent's id, the section's own id and its level, which is the number of
    // # signs less one. "### A" is level 2 without a parent, "#### B" is level 3 below section 0,
    // and "# C" is level 0 and back at the top.
    EXPECT_EQ(stored.sections, (std::vector<SectionEntry>{{none, 0, 2}, {0, 1, 3}, {none, 2, 0}}));
}

TEST(DocumentReaderCore, ParseErrorsAreKeptAndLogged) {
    const testing::TempDir dir;
    // The terminator closes nothing, which is an error for the parser but not for the read: a
    // document still comes back.
    const std::string path = dir.write("broken.nivra", "x<>");
    const testing::LogCapture capture;
    const auto stored = reader().retrieve(source::File{path});
    ASSERT_TRUE(stored);
    // The stored error is one string that holds the whole list of messages in quoted form, while
    // the log gets a heading line with the path and then one indented line for each message.
    EXPECT_EQ(stored->errors,
              std::vector<std::string>{"Parse error: [\"Line 1: Unexpected terminator <>.\"]"});
    EXPECT_EQ(capture.messages(reader_target),
              (std::vector<std::string>{"The source contains errors: " + path + ":",
                                        "  Line 1: Unexpected terminator <>."}));
    EXPECT_EQ(stored->document.name, "Broken");
}

TEST(DocumentReaderCore, ReadFailuresComeBackUnchangedWithoutWarning) {
    const testing::TempDir dir;
    const testing::LogCapture capture;
    // The source reader's error is passed on as it is and the core logs nothing, so reporting a
    // failed read is left to the caller.
    EXPECT_EQ(reader().retrieve(source::File{dir.file("missing.nivra")}),
              std::unexpected(SourceError::not_found()));
    EXPECT_EQ(capture.messages(reader_target), std::vector<std::string>{});
}

TEST(DocumentReaderCore, NewDocument) {
    const StoredDocument stored = reader().new_document();
    // The document carries the generic name even though it has no source, and has neither metadata
    // nor children.
    EXPECT_EQ(stored.document, (Document{0, "New Document", Source{}, Metadata{}, {}}));
    EXPECT_EQ(stored.sections, std::vector<SectionEntry>{});
    EXPECT_EQ(stored.word_index, WordIndex{});
    EXPECT_EQ(stored.errors, std::vector<std::string>{});
    EXPECT_EQ(stored.modified, std::nullopt);
    // Headings are on here, unlike for a text retrieved without a source, which counts as plain
    // text.
    EXPECT_TRUE(stored.headings);
}

TEST(DocumentReaderCore, IllFormedTextBecomesReplacementCharacters) {
    // One path for each of the three parsers, since the replacement must hold whichever of them
    // gets the text.
    for (const char* file : {"/n/a.txt", "/n/a.nivra", "/n/a.md"}) {
        // 0xFF cannot occur in UTF-8, and 0xE2 0x82 is a three-byte character cut short. The
        // literal is split before "b" because b is a hex digit and would otherwise be read as part
        // of the escape.
        const StoredDocument stored = reader().retrieve_from_text(source::File{file},
                                                                  "a\xFF"
                                                                  "b \xE2\x82");
        std::string text;
        stored.document.append_text(text);
        // A substring search, so that a parser may add text of its own around the content.
        EXPECT_NE(text.find("a\uFFFDb \uFFFD"), std::string::npos) << file << ": " << text;
    }
}

// The reader puts its own parser layers on top of those of the parser constructors, so a
// parse is timed twice.
TEST(DocumentReaderCore, TimingsOfParseAndIndex) {
    EngineOptions options;
    options.metrics = metrics::create_shared();
    reader(options).retrieve_from_text(source::File{"/n/a.nivra"}, "# A");
    std::vector<std::string> started;
    for (const Metric& metric : options.metrics->lock_ignoring_poison()->entries()) {
        started.push_back(metric.name);
    }
    // Indexing comes last because it works on the parsed document. No document_reader or
    // source_reader entry appears, since the core is used without its meter and the text is not
    // read from a source.
    EXPECT_EQ(started, (std::vector<std::string>{"parser.parse_str", "parser.parse_str",
                                                 "indexer.index_document"}));
}

TEST(DocumentReaderParserOptions, ShowPrivateBecomesTheCommentMode) {
    struct Case {
        std::uint8_t show_private;
        CommentMode expected;
    };
    // Values above 3 are treated like 3, shown by 200. The trace flag is set in each round to
    // check that it is carried over next to the comment mode.
    const Case cases[] = {{0, CommentMode::Keep},
                          {1, CommentMode::Strip},
                          {2, CommentMode::HideMarked},
                          {3, CommentMode::HidePrivate},
                          {200, CommentMode::HidePrivate}};
    for (const Case& c : cases) {
        EngineOptions options;
        options.show_private = c.show_private;
        options.trace = true;
        const ParserOptions parser = document_reader::parser_options(options);
        EXPECT_EQ(parser.comment_mode, c.expected) << int(c.show_private);
        EXPECT_TRUE(parser.trace);
    }
}

}  // namespace
}  // namespace nivra
