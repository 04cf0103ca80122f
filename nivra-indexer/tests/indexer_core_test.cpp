/*
 * Feeds small in-memory documents to IndexerCore and compares the keys and section ids it yields
 * with written-out expectations. Most tests are tables of cases: `document` builds the tree from
 * section specs, and `index_of` indexes it and flattens the result to an ordered map. Section ids
 * are positions in the spec list counted from 0, so {0, 2} means the first and the third section.
 * The log test compares raw entries instead, because order matters there, and sets indexing in
 * several parts against indexing in one.
 */
#include "indexer/indexer_core.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "indexer_test_support.h"

namespace nivra {
namespace {

using test_docs::document;
using test_docs::Keys;
using test_docs::keys_of;
using test_docs::SectionSpec;

// The fill constructor of std::string repeats a single byte, which cannot build a run of a letter
// such as É that takes two bytes in UTF-8.
std::string repeat(std::string_view part, std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        text += part;
    }
    return text;
}

// Scope comes before depth here, while the constructor takes the depth first.
Keys index_of(const Document& doc, IndexScope scope = IndexScope::All,
              IndexTo depth = IndexTo::SubWord) {
    return keys_of(IndexerCore(depth, scope).index_document(doc));
}

TEST(IndexerCore, WordsSubWordsAndKeys) {
    struct Case {
        const char* name;
        std::vector<SectionSpec> sections;
        IndexTo depth;
        Keys expected;
    };
    // A sub-word runs from the start of a later piece to the end of the word, so foo.bar gives
    // .bar and bar but no foo. Lower-casing can lengthen a word: İ becomes i followed by U+0307.
    // In the last case both sections have level 1, so neither encloses the other, and id 1 is
    // there because the second section holds the word itself.
    const Case cases[] = {
        {"sub-words of foo.bar",
         {{.level = 1, .texts = {"foo.bar"}}},
         IndexTo::SubWord,
         {{"foo.bar", {0}}, {".bar", {0}}, {"bar", {0}}}},
        {"words only", {{.level = 1, .texts = {"foo.bar"}}}, IndexTo::Word, {{"foo.bar", {0}}}},
        {"no-break and ideographic spaces split words",
         {{.level = 1, .texts = {"a\u00A0b\u3000c"}}},
         IndexTo::Word,
         {{"a", {0}}, {"b", {0}}, {"c", {0}}}},
        {"full lower-case mapping",
         {{.level = 1, .texts = {"Report İ ÀÉ"}}},
         IndexTo::Word,
         {{"report", {0}}, {"i\u0307", {0}}, {"àé", {0}}}},
        {"one id per section and key",
         {{.level = 1, .texts = {"Word word", "WORD"}}, {.level = 1, .texts = {"word"}}},
         IndexTo::Word,
         {{"word", {0, 1}}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(index_of(document(c.sections), IndexScope::All, c.depth), c.expected) << c.name;
    }
}

TEST(IndexerCore, KeysAreCutToTheirFirst64CodePoints) {
    const std::string a64(64, 'a');
    struct Case {
        const char* name;
        std::string text;
        IndexTo depth;
        Keys expected;
    };
    // Splitting comes before cutting: .bar and bar lie beyond the 64th code point of their token
    // and are still keys. With x. before 64 letters the token has 66 code points, so the whole
    // keeps 62 of the letters, the sub-word from the dot keeps 63 and the last keeps all 64.
    const Case cases[] = {
        {"64 characters stay whole", a64, IndexTo::Word, {{a64, {0}}}},
        {"65 characters lose the last", a64 + "b", IndexTo::Word, {{a64, {0}}}},
        {"letters are counted, not bytes",
         std::string(32, 'x') + repeat("É", 33),
         IndexTo::Word,
         {{std::string(32, 'x') + repeat("é", 32), {0}}}},
        {"sub-words are cut as words are",
         a64 + ".bar",
         IndexTo::SubWord,
         {{a64, {0}}, {".bar", {0}}, {"bar", {0}}}},
        {"a sub-word of 64 characters stays whole",
         "x." + a64,
         IndexTo::SubWord,
         {{"x." + std::string(62, 'a'), {0}}, {"." + std::string(63, 'a'), {0}}, {a64, {0}}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(index_of(document({{.level = 1, .texts = {c.text}}}), IndexScope::All, c.depth),
                  c.expected)
            << c.name;
    }
}

// One token of n pieces has n sub-words; cut to keys, they cost at most 64 code points each,
// so the keys grow with the token, not with its square.
TEST(IndexerCore, LongTokensGiveKeysOfBoundedLength) {
    // Each bracket starts a sub-word, so there is a suffix of every length up to 1,048,576. Those
    // of 64 or more are cut to the same key, which leaves one key for each length from 1 to 64.
    const std::string brackets(1 << 20, '[');
    Keys bracket_keys;
    for (std::size_t length = 1; length <= 64; ++length) {
        bracket_keys[std::string(length, '[')] = {0};
    }
    EXPECT_EQ(index_of(document({{.level = 1, .texts = {brackets}}})), bracket_keys);

    // The JSON holds no white space, so it stays one token of a little over 100 KiB.
    std::string json = "[";
    for (int i = 0; json.size() < 100 * 1024; ++i) {
        json += fmt::format(R"({{"id":{},"name":"item-{}","tags":["a","b"],"size":{}.5}},)", i,
                            i * 7, i % 13);
    }
    json.back() = ']';
    const Keys keys = index_of(document({{.level = 1, .texts = {json}}}));
    std::size_t longest = 0;
    for (const auto& [key, ids] : keys) {
        longest = std::max(longest, key.size());
    }
    // The text is ASCII, so the size in bytes equals the number of code points.
    EXPECT_EQ(longest, 64u);
    // Both bounds are linear in the length of the token; the lower one fails if the token is
    // hardly split or if distinct sub-words fall together.
    EXPECT_LE(keys.size(), json.size() / 2);
    EXPECT_GT(keys.size(), json.size() / 16);
}

TEST(IndexerCore, ScopeAndDepthFromSectionMetadata) {
    const SectionSpec tagged{
        .level = 1, .title = "Title Words", .texts = {"body"}, .tags = {"red, green"}};
    // The spec is taken by value, so each case changes its own copy and `tagged` stays as it is.
    auto with = [](SectionSpec spec, std::map<std::string, std::string> metadata) {
        spec.metadata = std::move(metadata);
        return spec;
    };
    struct Case {
        const char* name;
        SectionSpec section;
        IndexScope scope;
        IndexTo depth;
        Keys expected;
    };
    // Under All a tagline is read as plain text, so the comma stays in "red,", while under Tags
    // the line is split at it and gives red. A section's index value can narrow the caller's scope
    // but not widen it: Headings under All leaves the titles, and all under Titles changes
    // nothing. Depth has no such limit; the section's value wins in both directions.
    const Case cases[] = {
        {"all: every text, title line included",
         tagged,
         IndexScope::All,
         IndexTo::Word,
         {{"title", {0}}, {"words", {0}}, {"body", {0}}, {"red,", {0}}, {"green", {0}}}},
        {"tags: tags and title",
         tagged,
         IndexScope::Tags,
         IndexTo::Word,
         {{"title", {0}}, {"words", {0}}, {"red", {0}}, {"green", {0}}}},
        {"titles under all",
         with(tagged, {{"index", "Headings"}}),
         IndexScope::All,
         IndexTo::Word,
         {{"title", {0}}, {"words", {0}}}},
        {"all under titles stays titles",
         with(tagged, {{"index", "all"}}),
         IndexScope::Titles,
         IndexTo::Word,
         {{"title", {0}}, {"words", {0}}}},
        {"invalid scope keeps the default",
         with(tagged, {{"index", "everything"}}),
         IndexScope::Titles,
         IndexTo::Word,
         {{"title", {0}}, {"words", {0}}}},
        {"titles without a title",
         {.level = 1, .texts = {"body"}},
         IndexScope::Titles,
         IndexTo::Word,
         {}},
        {"none", with(tagged, {{"index", "NONE"}}), IndexScope::All, IndexTo::Word, {}},
        {"word under sub-word",
         {.level = 1, .texts = {"foo.bar"}, .metadata = {{"index-to", "word"}}},
         IndexScope::All,
         IndexTo::SubWord,
         {{"foo.bar", {0}}}},
        {"sub-word under word",
         {.level = 1, .texts = {"foo.bar"}, .metadata = {{"index-to", "SUB-WORD"}}},
         IndexScope::All,
         IndexTo::Word,
         {{"foo.bar", {0}}, {".bar", {0}}, {"bar", {0}}}},
        {"invalid depth keeps the default",
         {.level = 1, .texts = {"foo.bar"}, .metadata = {{"index-to", "letters"}}},
         IndexScope::All,
         IndexTo::Word,
         {{"foo.bar", {0}}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(index_of(document({c.section}), c.scope, c.depth), c.expected) << c.name;
    }
}

TEST(IndexerCore, SectionsCarryTheWordsOfTheSectionsAroundThem) {
    struct Case {
        const char* name;
        std::vector<SectionSpec> sections;
        Keys expected;
    };
    // Words flow down to the enclosed sections and not back up. In the first case the fourth
    // section has level 2, which ends the second and the third, so it inherits from the first
    // alone: two stays at {1, 2} and three at {2}. In the last case hidden is no key at all, yet
    // top passes through that section and reaches id 2.
    const Case cases[] = {
        {"levels 1, 2, 3, 2",
         {{.level = 1, .texts = {"one"}},
          {.level = 2, .texts = {"two"}},
          {.level = 3, .texts = {"three"}},
          {.level = 2, .texts = {"four"}}},
         {{"one", {0, 1, 2, 3}}, {"two", {1, 2}}, {"three", {2}}, {"four", {3}}}},
        {"level 0 is enclosed by nothing",
         {{.level = 1, .texts = {"one"}}, {.level = 0, .texts = {"zero"}}},
         {{"one", {0}}, {"zero", {1}}}},
        {"a section of scope none still inherits and passes on",
         {{.level = 1, .texts = {"top"}},
          {.level = 2, .texts = {"hidden"}, .metadata = {{"index", "none"}}},
          {.level = 3, .texts = {"low"}}},
         {{"top", {0, 1, 2}}, {"low", {2}}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(index_of(document(c.sections), IndexScope::All, IndexTo::Word), c.expected)
            << c.name;
    }
}

TEST(IndexerCore, OnlyTopLevelSectionsAreIndexed) {
    // Text before the first section belongs to no section, so there is no id to list its words
    // under.
    const Document doc =
        document({{.level = 1, .texts = {"inside"}}}, {tree::text("before sections")});
    EXPECT_EQ(index_of(doc), (Keys{{"inside", {0}}}));
    EXPECT_EQ(index_of(Document{}), Keys{});
    EXPECT_EQ(IndexerCore(IndexTo::SubWord, IndexScope::All).index(), WordIndex{});
}

// A log long enough to be indexed in parts: per line a time, a level, words shared across
// the parts, a non-ASCII word and an id of its own; every hundredth line opens a heading that
// encloses the lines after it, so the parts may begin only at those.
TEST(IndexerCore, ALogGivesTheIndexOfItsKeysInOrder) {
    std::vector<SectionSpec> lines;
    for (std::size_t i = 0; i < 3 * IndexerCore::parted_from_sections; ++i) {
        const bool heading = i % 100 == 0;
        lines.push_back(
            {.level = static_cast<std::uint8_t>(heading ? 1 : 2),
             .texts = {fmt::format("2026-12-17T{:02}:{:02}.{:03}Z {} Größe-{} id={:x}", i / 3600,
                                   i / 60 % 60, i % 1000, i % 3 == 0 ? "INFO" : "warn", i % 7,
                                   i * 2654435761u)}});
    }
    const Document log = document(lines);
    using Entries = std::vector<std::pair<std::string, WordIndex::Ids>>;
    // The index is a temporary that dies with the statement, so keys and id lists are copied out
    // of it. A vector keeps the order in which entries arrive, which a Keys map would hide.
    const auto entries_of = [&log](std::size_t max_parts) {
        Entries entries;
        IndexerCore(IndexTo::SubWord, IndexScope::All, max_parts)
            .index_document(log)
            .for_each_entry([&entries](std::string_view key, const WordIndex::Ids& ids) {
                entries.emplace_back(key, ids);
            });
        return entries;
    };
    const Entries whole = entries_of(1);
    ASSERT_GT(whole.size(), lines.size());
    // The keys fill several chunks of the builder's arena; a line's own id, at the start,
    // across the chunks and at the end, is found under that line alone.
    for (const std::size_t line : {std::size_t{1}, std::size_t{4097}, lines.size() - 1}) {
        const std::string key = fmt::format("id={:x}", line * 2654435761u);
        const auto entry = std::find_if(whole.begin(), whole.end(),
                                        [&key](const auto& found) { return found.first == key; });
        ASSERT_NE(entry, whole.end()) << key;
        EXPECT_EQ(entry->second, WordIndex::Ids{line}) << key;
    }
    for (const std::size_t parts : {2u, 3u, 4u}) {
        EXPECT_EQ(entries_of(parts), whole) << parts << " parts";
    }
    // The joined parts are found as the whole is, across the places where they were joined.
    const WordIndex one_pass =
        IndexerCore(IndexTo::SubWord, IndexScope::All, 1).index_document(log);
    const WordIndex joined = IndexerCore(IndexTo::SubWord, IndexScope::All, 4).index_document(log);
    // The prefixes are in lower case because the keys are.
    for (const std::string_view prefix : {"", "1", "2026-12-17t00:0", "2026-12-17t02", "info",
                                          "warn", "größe", "id=", "id=9", "z"}) {
        EXPECT_EQ(joined.ids_with_prefix(prefix), one_pass.ids_with_prefix(prefix)) << prefix;
    }
}

TEST(IndexSettings, KeywordsIgnoreLetterCase) {
    EXPECT_EQ(index_scope::parse("Headings"), IndexScope::Titles);
    EXPECT_EQ(index_scope::parse("TAG"), IndexScope::Tags);
    EXPECT_EQ(index_scope::parse("All"), IndexScope::All);
    // White space is not trimmed, so a leading blank makes the keyword unknown.
    EXPECT_EQ(index_scope::parse(" all"), std::nullopt);
    EXPECT_EQ(index_to::parse("SUB-WORD"), IndexTo::SubWord);
    EXPECT_EQ(index_to::parse("SubWord"), IndexTo::SubWord);
    EXPECT_EQ(index_to::parse("Word"), IndexTo::Word);
    EXPECT_EQ(index_to::parse("words"), std::nullopt);
}

}  // namespace
}  // namespace nivra
