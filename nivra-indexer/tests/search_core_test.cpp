/*
 * Compares searches with expected section ids, on an index written out by hand and on one that
 * IndexerCore builds, so that the cutting of keys takes part too. The tables keep two empty
 * answers apart: no value when a query word begins no key, and an empty list when the query has no
 * words or its words share no section.
 */
#include "indexer/search/search_core.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "indexer/indexer_core.h"
#include "indexer_test_support.h"

namespace nivra {
namespace {

using SearchIds = std::vector<std::uint64_t>;
using SearchAnswer = std::optional<SearchIds>;

WordIndex index_of_words(const std::map<std::string, std::set<std::uint64_t>>& words) {
    return WordIndex::from_entries(words);
}

// Expected lists are in ascending order, so sorting frees the tests from the order of the answer.
// An answer without a value passes through and stays unequal to an empty list.
SearchAnswer sorted(SearchAnswer answer) {
    if (answer) {
        std::sort(answer->begin(), answer->end());
    }
    return answer;
}

TEST(SearchCore, EveryWordMustBeginSomeKeyOfTheSection) {
    const WordIndex index = index_of_words({
        {"foo.bar", {3}},
        {".bar", {3}},
        {"bar", {3}},
        {"alpha", {1, 2}},
        {"beta", {2, 4}},
        {"gamma", {4}},
        {"i\u0307stanbul", {5}},
        {"x\U0010FFFF", {6}},
        {"x\U0010FFFFy", {7}},
        {"y", {8}},
    });
    const SearchAnswer nothing;
    struct Case {
        const char* name;
        std::string query;
        SearchAnswer expected;
    };
    // "alp bet" meets alpha {1, 2} and beta {2, 4}, which leaves {2}. "İ" lower-cases to i and
    // U+0307, as the key of section 5 begins. No code point follows U+10FFFF, so the end of its
    // key range cannot be found by raising the last character: 6 and 7 belong to it, 8 under "y"
    // does not.
    const Case cases[] = {
        {"whole key", "bar", SearchIds{3}},
        {"prefix in capitals", "BA", SearchIds{3}},
        {"inside a key is no prefix", "ar", nothing},
        {"punctuation prefix", ".b", SearchIds{3}},
        {"two words intersect", "alp bet", SearchIds{2}},
        {"two words without common section", "alpha gamma", SearchIds{}},
        {"one dead word", "alpha zulu", nothing},
        {"dead first word", "zulu alpha", nothing},
        {"tabs, no-break and repeated spaces", " \talp\u00A0\u00A0 bet\u3000 ", SearchIds{2}},
        {"empty query", "", SearchIds{}},
        {"blank query", "   ", SearchIds{}},
        {"full lower-case mapping of the query", "İst", SearchIds{5}},
        {"key ending in U+10FFFF", "x\U0010FFFF", SearchIds{6, 7}},
        {"a prefix ending in U+10FFFF stops at the next key", "X\U0010FFFF", SearchIds{6, 7}},
        {"ill-formed query bytes", "\xC3", nothing},
    };
    const SearchCore searcher;
    for (const Case& c : cases) {
        EXPECT_EQ(sorted(searcher.search(c.query, {}, index)), c.expected) << c.name;
    }
}

// Query words are cut as the keys are, so a long word is found by its first 64 characters,
// by itself, and by a longer text that begins with those. The 64th character is a sigma,
// which lower-cases to the final form only at the end of a word: a key cut after
// lower-casing would hold the other form, and the first 64 characters would miss it.
TEST(SearchCore, LongWordsAreFoundByTheirFirst64Characters) {
    // These 64 characters take 65 bytes, since the sigma needs two in UTF-8; a limit counted in
    // bytes would cut it apart.
    const std::string first64 = std::string(63, 'x') + "Σ";
    const WordIndex index =
        IndexerCore(IndexTo::Word, IndexScope::All)
            .index_document(test_docs::document({{.level = 1, .texts = {first64 + "zzz"}},
                                                 {.level = 1, .texts = {first64 + "Q"}},
                                                 {.level = 1, .texts = {first64}}}));
    const SearchIds all{0, 1, 2};
    struct Case {
        const char* name;
        std::string query;
        SearchAnswer expected;
    };
    // The last query departs at its 63rd character, where the texts still have an x, so the answer
    // has no value.
    const Case cases[] = {
        {"the first 64 characters", first64, all},
        {"a whole longer word", first64 + "zzz", all},
        {"in capitals", std::string(63, 'X') + "ΣZZZ", all},
        {"a shorter prefix", std::string(40, 'x'), all},
        {"different within the first 64", std::string(62, 'x') + "y", SearchAnswer{}},
    };
    const SearchCore searcher;
    for (const Case& c : cases) {
        EXPECT_EQ(sorted(searcher.search(c.query, {}, index)), c.expected) << c.name;
    }
}

TEST(SearchCore, QueryWordsSplitAtUnicodeWhiteSpaceOnly) {
    using Views = std::vector<std::string_view>;
    // U+200B has zero width but is not white space, so it stays inside its word.
    EXPECT_EQ(search_core::query_words("\u2028a\u0085b\u200Bc\u205F"), (Views{"a", "b\u200Bc"}));
    EXPECT_EQ(search_core::query_words("one"), Views{"one"});
    EXPECT_EQ(search_core::query_words(" \u1680 "), Views{});
}

}  // namespace
}  // namespace nivra
