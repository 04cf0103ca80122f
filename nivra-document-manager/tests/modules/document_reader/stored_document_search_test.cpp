/*
 * Checks how stored_document::search turns the ids a Search returns into section ids paired with
 * their depths. Both tests use the same five-section fixture: the first feeds canned answers so
 * that only the mapping is tested, the second runs SearchCore over the fixture's word index.
 */
#include "document_manager/modules/document_reader/stored_document.h"

#include <gtest/gtest.h>

#include "indexer/search/search_core.h"

namespace nivra {
namespace {

using Ids = std::vector<std::uint64_t>;

// Answers a fixed list, whatever it is asked.
class FixedSearch final : public Search {
  public:
    explicit FixedSearch(std::optional<Ids> answer) : answer_(std::move(answer)) {}
    std::optional<Ids> search(std::string_view, const Ids&, const WordIndex&) const override {
        return answer_;
    }

  private:
    std::optional<Ids> answer_;
};

// Levels 0, 1, 2, 1, 0, each nested under the one before it.
StoredDocument nested_document() {
    StoredDocument stored;
    // Each entry holds the parent's id, the section's own id and its level, so 2 sits under 1, 1
    // and 3 sit under 0, and 0 and 4 have no parent.
    stored.sections = {{std::nullopt, 0, 0}, {0, 1, 1}, {1, 2, 2}, {0, 3, 1}, {std::nullopt, 4, 0}};
    stored.word_index =
        WordIndex::from_entries({{"zero", {0}}, {"two", {2}}, {"all", {0, 1, 2, 3, 4}}});
    return stored;
}

TEST(StoredDocumentSearch, MatchesInDocumentOrderWithDepths) {
    const StoredDocument stored = nested_document();
    using Depths = std::vector<SectionDepth>;
    struct Case {
        const char* name;
        std::optional<Ids> answer;
        Depths expected;
    };
    const Case cases[] = {
        {"every section", Ids{0, 1, 2, 3, 4}, {{0, 0}, {1, 1}, {2, 2}, {3, 1}, {4, 0}}},
        {"only the level-2 section", Ids{2}, {{2, 0}}},
        {"nothing", std::nullopt, {}},
        {"no words in common", Ids{}, {}},
        {"unsorted answer", Ids{3, 0, 1}, {{0, 0}, {1, 1}, {3, 1}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(stored_document::search(stored, "query", FixedSearch(c.answer)), c.expected)
            << c.name;
    }
}

TEST(StoredDocumentSearch, WithTheSearchCore) {
    const StoredDocument stored = nested_document();
    const SearchCore searcher;
    // The partial word "tw" finds "two" in section 2. For "all zero" both words must match: "all"
    // is in every section but "zero" only in 0, so 0 alone remains.
    EXPECT_EQ(stored_document::search(stored, "tw", searcher), (std::vector<SectionDepth>{{2, 0}}));
    EXPECT_EQ(stored_document::search(stored, "missing", searcher), std::vector<SectionDepth>{});
    EXPECT_EQ(stored_document::search(stored, "all zero", searcher),
              (std::vector<SectionDepth>{{0, 0}}));
}

}  // namespace
}  // namespace nivra
