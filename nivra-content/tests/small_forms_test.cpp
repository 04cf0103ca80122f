/*
 * Collects small checks of error and debug texts, document construction and text helpers, each
 * comparing a whole result with a literal.
 */
#include <gtest/gtest.h>

#include "content/data/types.h"
#include "content/utils/text.h"
#include "testing/content/print.h"
#include "testing/content/tree.h"

namespace nivra {
namespace {

TEST(ParseError, DisplayText) {
    EXPECT_EQ((ParseError{{"a", "b\\"}}.fmt()), R"(Parse error: ["a", "b\\"])");
    // Quotes, newline and tab get short escapes, while the control byte 0x01 is written as its
    // code point in braces.
    EXPECT_EQ((ParseError{{"say \"x\"\n\t\x01"}}.fmt()), R"(Parse error: ["say \"x\"\n\t\u{1}"])");
    EXPECT_EQ(ParseError{}.fmt(), "Parse error: []");
}

TEST(Document, NewImport) {
    ParsedContent content;
    content.children = {tree::text("a")};
    content.errors = std::vector<std::string>{"e"};
    content.offsets = SectionOffsets{{0}, {}};
    content.metadata.insert("title", "Not the name");
    // An import gets id 0, the name "Import" and an empty source; a "title" in the metadata does
    // not rename it.
    const Document document = Document::new_import(std::move(content));
    Metadata metadata;
    metadata.insert("title", "Not the name");
    EXPECT_EQ(document, (Document{0, "Import", Source{}, metadata, {tree::text("a")}}));
}

TEST(ParsedContent, WithOffsetsReplacesTheOffsets) {
    ParsedContent content;
    content.children = {tree::text("a")};
    content.offsets = SectionOffsets{{0, 5}, {{1, 2}}};
    const SectionOffsets offsets{{0, 9}, {{3, 4}}};
    // The new offsets replace both old lists instead of merging with them, and the children move
    // through unchanged.
    const ParsedContent result = std::move(content).with_offsets(offsets);
    EXPECT_EQ(result.offsets, offsets);
    EXPECT_EQ(result.children, NodeList{tree::text("a")});
}

TEST(Text, SpacesToPlus) {
    // Only the space and the newline turn into plus signs; tab, carriage return and no-break space
    // stay.
    EXPECT_EQ(text::spaces_to_plus("a b\nc\td\re\u00A0f"), "a+b+c\td\re\u00A0f");
}

TEST(Text, DebugQuote) {
    std::string out;
    text::debug_quote(out, "\"\\\n\r\t\x1b\x7f\u0085é\xF0");
    EXPECT_EQ(out, R"("\"\\\n\r\t\u{1b}\u{7f}\u{85}é)"
                   "\uFFFD\"");
}

TEST(DocumentRecords, Constructors) {
    const DocumentListEntry entry(3, "Notes", Source{source::File{"/a.nivra"}});
    EXPECT_EQ(fmt::format("{}", entry),
              R"(DocumentListEntry { name: "Notes", source: File { path: "/a.nivra" }, id: 3 })");
    const LoadedDocumentInfo info(4, "Log", false);
    EXPECT_EQ(fmt::format("{}", info),
              R"(LoadedDocumentInfo { name: "Log", id: 4, structured: false })");
}

}  // namespace
}  // namespace nivra
