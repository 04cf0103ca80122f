/*
 * Checks the text form of document links, which holds up to three parts: the document, a second
 * part after ":?" and a third after ":#". Links are written and parsed back, and parsing alone is
 * tried on texts that the writer would not produce.
 */
#include "content/data/types/document_link.h"

#include <gtest/gtest.h>

#include "testing/content/print.h"

namespace nivra {
namespace {

const std::optional<std::string> none;

TEST(DocumentLink, TextFormRoundTrips) {
    struct Case {
        DocumentLink link;
        std::string text;
    };
    const Case cases[] = {
        {{"notes.nivra", "a:?b", none}, "notes.nivra:?a\\:?b"},
        {{"notes.nivra", "ends in \\", none}, "notes.nivra:?ends in \\\\"},
        {{"d", "f", "s:#t"}, "d:?f:#s\\:#t"},
        {{none, none, "intro"}, ":#intro"},
        {{"a.nivra", none, none}, "a.nivra"},
        {{"x", "colon at end:", "a:b"}, "x:?colon at end::#a:b"},
    };
    // A trailing backslash has to be doubled when written; otherwise it would escape the colon of
    // a separator that follows it.
    for (const Case& c : cases) {
        EXPECT_EQ(c.link.to_link_text(), c.text);
        EXPECT_EQ(DocumentLink::parse(c.text), c.link) << c.text;
    }
}

TEST(DocumentLink, EmptyPartsAreWrittenButReadBackAsAbsent) {
    const DocumentLink link{"", "", ""};
    EXPECT_EQ(link.to_link_text(), ":?:#");
    EXPECT_EQ(DocumentLink::parse(":?:#"), (DocumentLink{none, none, none}));
}

TEST(DocumentLink, Parse) {
    struct Case {
        std::string text;
        DocumentLink link;
    };
    // The two separators may come in either order, and a repeated one is ordinary text of the part
    // it stands in. A doubled backslash stays doubled in the document part but becomes a single
    // one in the second part.
    const Case cases[] = {
        {"", {none, none, none}},
        {"doc:?", {"doc", none, none}},
        {":#intro", {none, none, "intro"}},
        {"doc:#s:?f:#t", {"doc", "f:#t", "s"}},
        {"doc:?f:?g", {"doc", "f:?g", none}},
        {"a\\:b", {"a:b", none, none}},
        {"C:\\notes\\a.nivra", {"C:\\notes\\a.nivra", none, none}},
        {"d\\\\x:?a\\\\b", {"d\\\\x", "a\\b", none}},
        {"doc:?f\\", {"doc", "f\\", none}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DocumentLink::parse(c.text), c.link) << c.text;
    }
}

TEST(DocumentLink, EscapePart) {
    // Only a colon before ? or # could be taken for a separator, so the colon before d stays bare.
    EXPECT_EQ(DocumentLink::escape_part("a:?b:#c:d\\"), "a\\:?b\\:#c:d\\\\");
}

}  // namespace
}  // namespace nivra
