/*
 * Holds the two steps of the splitter to results written out by hand: split_words cuts a text at
 * white space, and sub_words lists a word followed by those of its endings that start at a counted
 * piece. White space and ill-formed bytes are covered as well as plain words.
 */
#include "indexer/utils/splitter.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace nivra::splitter {
namespace {

using Views = std::vector<std::string_view>;

TEST(Splitter, SplitsWordsAtUnicodeWhiteSpace) {
    struct Case {
        const char* name;
        std::string_view text;
        Views expected;
    };
    // In the last case the space after "\xC3" still separates the words: an unfinished sequence
    // does not swallow the byte that follows.
    const Case cases[] = {
        {"empty", "", {}},
        {"only white space", " \t\n ", {}},
        {"runs and ends", "  one  two\tthree\n", {"one", "two", "three"}},
        {"no-break space", "a\u00A0b", {"a", "b"}},
        {"ideographic space", "一\u3000二", {"一", "二"}},
        {"line separator and next line", "a\u2028b\u0085c", {"a", "b", "c"}},
        {"zero width space is no white space", "a\u200Bb", {"a\u200Bb"}},
        {"ill-formed bytes stay in the word", "a\xC3 b\xFF", {"a\xC3", "b\xFF"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(split_words(c.text), c.expected) << c.name;
    }
}

TEST(Splitter, SubWordsStartAtCountedPieces) {
    struct Case {
        std::string_view word;
        Views expected;
    };
    // A closing "." or ")" starts no sub-word of its own, while a closing "€" or "…" does. Order
    // matters too: "'€" has a sub-word at the euro sign, but "€'s" has none at the quote. The
    // literals with "\xC3" are split before the b because a hexadecimal escape would otherwise
    // take it as a further digit.
    const Case cases[] = {
        {"foo.bar", {"foo.bar", ".bar", "bar"}},
        {"end.", {"end."}},
        {"(note)", {"(note)", "note)"}},
        {"a-b-c", {"a-b-c", "-b-c", "b-c", "-c", "c"}},
        {"x()", {"x()", "()"}},
        {"plain", {"plain"}},
        {"...", {"..."}},
        {"a..", {"a..", ".."}},
        {"[x]", {"[x]", "x]"}},
        {"f(x)", {"f(x)", "(x)", "x)"}},
        {"<tag>", {"<tag>", "tag>"}},
        {"{}x", {"{}x", "x"}},
        {"10€", {"10€", "€"}},
        {"€'s", {"€'s", "s"}},
        {"it's", {"it's", "'s", "s"}},
        {"a→b", {"a→b", "→b", "b"}},
        {"über-groß", {"über-groß", "-groß", "groß"}},
        {"x≤y", {"x≤y", "≤y", "y"}},
        {"«quote»", {"«quote»", "quote»", "»"}},
        {"★★★", {"★★★"}},
        {"wait…", {"wait…", "…"}},
        {"→→x", {"→→x", "x"}},
        {"€'\"s", {"€'\"s", "s"}},
        {"'€", {"'€", "€"}},
        {"1×2÷3", {"1×2÷3", "×2÷3", "2÷3", "÷3", "3"}},
        {"„low“", {"„low“", "low“"}},
        {"ab\xC3", {"ab\xC3"}},
        {"a.\xC3"
         "b",
         {"a.\xC3"
          "b",
          ".\xC3"
          "b",
          "b"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sub_words(c.word), c.expected) << c.word;
    }
}

}  // namespace
}  // namespace nivra::splitter
