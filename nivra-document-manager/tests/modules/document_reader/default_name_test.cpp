/*
 * Pins down the fallback naming of documents with two tables. The first fixes the capitalisation
 * rules of title_case on plain strings; the second runs whole sources through default_name, where
 * a file's stem comes out with underscores as spaces and in the same title case. The checks are
 * non-fatal and carry the input or case name, so one wrong row does not hide the rest.
 */
#include "document_manager/modules/document_reader/default_name.h"

#include <gtest/gtest.h>

namespace nivra::document_reader {
namespace {

TEST(TitleCase, EnglishRules) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // Short words stay small except as the first or last word or after a colon or sentence end, so
    // "for" is small in "Plan for a Trip" but not in "What to Look For". The full stop in "v." or
    // "vs." does not count as a sentence end. Words with an inner capital, dot, slash or @ are
    // kept as they are.
    const Case cases[] = {
        {"my notes", "My Notes"},
        {"the art of war", "The Art of War"},
        {"notes on the plan for a trip", "Notes on the Plan for a Trip"},
        {"AND OR", "AND OR"},
        {"war and peace", "War and Peace"},
        {"what to look for", "What to Look For"},
        {"of mice and men", "Of Mice and Men"},
        {"reading list: the best of", "Reading List: The Best Of"},
        {"done. a new start", "Done. A New Start"},
        {"why? because it is", "Why? Because It Is"},
        {"smith v. jones vs. the state", "Smith v. Jones vs. the State"},
        {"mail john@example.com today", "Mail john@example.com Today"},
        {"see example.com for more", "See example.com for More"},
        {"open c/docs/readme now", "Open c/docs/readme Now"},
        {"the iPhone manual", "The iPhone Manual"},
        {"élan and ßig", "Élan and ßig"},
        {"(draft) of the plan", "(Draft) of the Plan"},
        {"  spaced   out  ", "  Spaced   Out  "},
        {".bashrc", ".bashrc"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(title_case(c.text), c.expected) << c.text;
    }
}

TEST(DefaultName, FromTheSource) {
    struct Case {
        const char* name;
        Source source;
        const char* expected;
    };
    // A path without a stem is used whole, and a web address gives the generic name even when it
    // ends in a file name.
    const Case cases[] = {
        {"file stem", source::File{"/docs/my_notes.txt"}, "My Notes"},
        {"underscores and short words", source::File{"/d/the_lord_of_the_rings.nivra"},
         "The Lord of the Rings"},
        {"no stem", source::File{"/"}, "/"},
        {"none", Source{}, "New Document"},
        {"web", source::Http{"https://example.com/page.md"}, "New Document"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(default_name(c.source), c.expected) << c.name;
    }
}

}  // namespace
}  // namespace nivra::document_reader
