/*
 * Checks that metadata behaves as a map whose keys ignore case. Keys are lowered on insert, on
 * lookup and again on append, so entries written straight into `data` are normalised only once
 * they are appended to another object. Values keep their case throughout, and ordered output comes
 * from sorted_entries, not from the order of insertion.
 */
#include "content/data/types/metadata.h"

#include <gtest/gtest.h>

#include "testing/content/print.h"

namespace nivra {
namespace {

using Entries = std::vector<std::pair<std::string_view, std::string_view>>;

TEST(Metadata, KeysAreLowerCased) {
    Metadata metadata;
    metadata.insert("Title", "My Notes");
    metadata.insert("ÄPFEL", "apples");
    // Lowers to the same key as "Title", so it overwrites that value and the size stays at 2.
    metadata.insert("title", "Replaced");
    EXPECT_EQ(metadata.get("TITLE"), "Replaced");
    EXPECT_EQ(metadata.get("äpfel"), "apples");
    EXPECT_EQ(metadata.get("missing"), std::nullopt);
    EXPECT_EQ(metadata.data.size(), 2u);
}

// 0xF0 opens a four-byte UTF-8 sequence that never continues. Lowering must cope with the cut-off
// end and treat it alike on insert and lookup, or the value could not be found again.
TEST(Metadata, KeyEndingInATruncatedSequence) {
    Metadata metadata;
    metadata.insert("Key\xF0", "value");
    EXPECT_EQ(metadata.get("KEY\xF0"), "value");
    EXPECT_EQ(metadata.data.size(), 1u);
}

TEST(Metadata, ReadKeys) {
    struct Case {
        const char* name;
        Metadata metadata;
        std::optional<std::string_view> title;
        std::optional<std::string_view> index;
        std::optional<std::string_view> index_to;
    };
    // These maps are filled directly, past insert, so the keys are already written in lower case.
    // The index values stay text: "no" comes back as it is.
    const Case cases[] = {
        {"empty", {}, std::nullopt, std::nullopt, std::nullopt},
        {"title over name", {{{"title", "T"}, {"name", "N"}}}, "T", std::nullopt, std::nullopt},
        {"name alone", {{{"name", "N"}}}, "N", std::nullopt, std::nullopt},
        {"index keys", {{{"index", "no"}, {"index-to", "2"}}}, std::nullopt, "no", "2"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.metadata.title(), c.title) << c.name;
        EXPECT_EQ(c.metadata.index(), c.index) << c.name;
        EXPECT_EQ(c.metadata.index_to(), c.index_to) << c.name;
    }
}

TEST(Metadata, AppendLowerCasesAndMerges) {
    Metadata metadata;
    metadata.insert("keep", "1");
    Metadata other;
    // Writing to `data` directly lets "Tags" and "tags" coexist, which insert would not allow.
    other.data = {{"Tags", "a"}, {"tags", "b"}, {"Keep", "2"}};
    metadata.append(std::move(other));
    ASSERT_EQ(metadata.data.size(), 2u);
    EXPECT_EQ(metadata.get("keep"), "2");
    const auto tags = metadata.get("tags");
    ASSERT_TRUE(tags);
    // Both source keys lower to "tags", and which value survives is left open, so either one
    // passes.
    EXPECT_TRUE(*tags == "a" || *tags == "b") << *tags;
}

TEST(Metadata, SortedEntriesAreInByteOrder) {
    Metadata metadata;
    // "Zeta" is stored as "zeta" and so sorts after "title"; "é" comes last because its first
    // UTF-8 byte is above the ASCII range.
    for (const char* key : {"title", "name", "index-to", "index", "Zeta", "é"}) {
        metadata.insert(key, key);
    }
    EXPECT_EQ(metadata.sorted_entries(), (Entries{{"index", "index"},
                                                  {"index-to", "index-to"},
                                                  {"name", "name"},
                                                  {"title", "title"},
                                                  {"zeta", "Zeta"},
                                                  {"é", "é"}}));
    EXPECT_EQ(fmt::format("{}", metadata),
              "Metadata { data: {\"index\": \"index\", \"index-to\": \"index-to\", \"name\": "
              "\"name\", \"title\": \"title\", \"zeta\": \"Zeta\", \"é\": \"é\"} }");
}

}  // namespace
}  // namespace nivra
