/*
 * Tests how DocumentsCore hands out ids, counts and lists its documents, and finds them by source.
 * The first test runs tables of add, remove, retire and update steps against a fresh store and
 * compares the ids and contents left at the end. The others look at counts, summaries, the printed
 * tree and source matching.
 */
#include "document_manager/modules/document/documents/documents_core.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document_manager/modules/document/documents/documents_tree.h"
#include "store_test_support.h"

namespace nivra {
namespace {

using store_test::file_source;
using store_test::stored;

// One table step. The id is ignored for add, because the store chooses it; the plain enum lets
// rows say S::add.
struct Step {
    enum { add, remove, retire, update } op;
    std::uint64_t id = 0;
};

// Describes each listed document as "id name", which shows both which slot is in use and which add
// or update filled it. Each document is locked while it is read.
std::vector<std::string> names(const Documents& documents) {
    std::vector<std::string> out;
    for (const auto& document : documents.documents()) {
        const auto guard = document.lock();
        out.push_back(std::to_string(guard->document.id) + " " + guard->document.name);
    }
    return out;
}

// Traces the first case: three adds take 0, 1 and 2, then 1 and 0 are removed. The next adds get
// 0, the id freed last, then 1, and then the new id 3. Retiring 2 does not free it, so the last
// two adds get 4 and 5.
TEST(DocumentsCore, HandsOutFreedIdsNewestFirstAndNeverRetiredOnes) {
    using S = Step;
    struct Case {
        const char* name;
        std::vector<Step> steps;
        // Ids returned by the adds in call order, so a reused id appears twice; ids below holds
        // what is still present at the end.
        std::vector<std::uint64_t> added;
        std::vector<std::uint64_t> ids;
        std::vector<std::string> documents;
    };
    const std::vector<Case> cases = {
        {"the worked sequence",
         {{S::add},
          {S::add},
          {S::add},
          {S::remove, 1},
          {S::remove, 0},
          {S::add},
          {S::add},
          {S::add},
          {S::retire, 2},
          {S::add},
          {S::add}},
         {0, 1, 2, 0, 1, 3, 4, 5},
         {0, 1, 3, 4, 5},
         {"0 d3", "1 d4", "3 d5", "4 d6", "5 d7"}},
        {"remove twice frees once",
         {{S::add}, {S::add}, {S::remove, 0}, {S::remove, 0}, {S::add}, {S::add}},
         {0, 1, 0, 2},
         {0, 1, 2},
         {"0 d2", "1 d1", "2 d3"}},
        {"retire then remove is never reused",
         {{S::add}, {S::retire, 0}, {S::remove, 0}, {S::add}},
         {0, 1},
         {1},
         {"1 d1"}},
        {"remove of a retired id changes nothing, retire of a removed one neither",
         {{S::add}, {S::add}, {S::remove, 1}, {S::retire, 1}, {S::add}},
         {0, 1, 1},
         {0, 1},
         {"0 d0", "1 d2"}},
        {"update replaces and keeps the id",
         {{S::add}, {S::add}, {S::update, 1}},
         {0, 1},
         {0, 1},
         {"0 d0", "1 u1"}},
        {"update past the end is dropped",
         {{S::add}, {S::update, 7}, {S::add}},
         {0, 1},
         {0, 1},
         {"0 d0", "1 d1"}},
        {"update of a removed id keeps it empty and free",
         {{S::add}, {S::add}, {S::remove, 0}, {S::update, 0}, {S::add}},
         {0, 1, 0},
         {0, 1},
         {"0 d2", "1 d1"}},
        {"update of a retired id keeps it dead",
         {{S::add}, {S::retire, 0}, {S::update, 0}, {S::add}},
         {0, 1},
         {1},
         {"1 d1"}},
    };
    for (const auto& c : cases) {
        DocumentsCore documents;
        std::vector<std::uint64_t> added;
        // Counts adds, not ids, so names tell the generations apart: "0 d3" means that slot 0 now
        // holds the fourth document added. Updates use "u" and the id instead.
        int added_count = 0;
        for (const auto& step : c.steps) {
            switch (step.op) {
                case Step::add:
                    added.push_back(documents.add(stored("d" + std::to_string(added_count++))));
                    break;
                case Step::remove:
                    documents.remove(step.id);
                    break;
                case Step::retire:
                    documents.retire(step.id);
                    break;
                case Step::update:
                    documents.update(step.id, stored("u" + std::to_string(step.id)));
                    break;
            }
        }
        EXPECT_EQ(added, c.added) << c.name;
        EXPECT_EQ(documents.ids(), c.ids) << c.name;
        // The count must agree with the listed ids, so a removed or retired slot must not be
        // counted.
        EXPECT_EQ(documents.len(), c.ids.size()) << c.name;
        EXPECT_EQ(names(documents), c.documents) << c.name;
    }
}

// Retiring and removing both lower the count, down to an empty store. Lookups of the removed id 1
// and of id 9, which was never handed out, return nothing instead of failing.
TEST(DocumentsCore, CountsOccupiedSlotsOnly) {
    DocumentsCore documents;
    EXPECT_TRUE(documents.is_empty());
    documents.add(stored("a"));
    documents.add(stored("b"));
    documents.retire(0);
    EXPECT_EQ(documents.len(), 1u);
    EXPECT_FALSE(documents.is_empty());
    documents.remove(1);
    EXPECT_EQ(documents.len(), 0u);
    EXPECT_TRUE(documents.is_empty());
    EXPECT_FALSE(documents.get(1).has_value());
    EXPECT_FALSE(documents.get_wrapped(9).has_value());
    EXPECT_FALSE(documents.document_source(1).has_value());
}

TEST(DocumentsCore, SummariesAndTreeListOccupiedSlotsInIdOrder) {
    DocumentsCore documents;
    for (const char* name : {"a", "b", "c", "d"}) {
        documents.add(stored(name, file_source(std::string("/x/") + name + ".nivra")));
    }
    // Of the ids 0 to 3, one is removed and one retired, which leaves a gap in the middle. The
    // listing must skip both and keep the original ids 0 and 3.
    documents.remove(1);
    documents.retire(2);
    const std::vector<DocumentListEntry> expected = {
        DocumentListEntry(0, "a", file_source("/x/a.nivra")),
        DocumentListEntry(3, "d", file_source("/x/d.nivra")),
    };
    EXPECT_EQ(documents.document_summaries(), expected);
    EXPECT_EQ(documents_tree(documents.document_summaries()).print(),
              "Documents\n│\n├── 0 - a\n│   └── File: /x/a.nivra\n│\n└── 3 - d\n    └── File: "
              "/x/d.nivra");
    EXPECT_EQ(documents_tree({}).print(), "Documents");
    // The tree keeps the order it is given, so 10 stays before 2, and an empty source is printed
    // as None.
    EXPECT_EQ(documents_tree({DocumentListEntry(10, "w", Source(source::Http{"https://e.org/"})),
                              DocumentListEntry(2, "n", Source())})
                  .print(),
              "Documents\n│\n├── 10 - w\n│   └── Http: https://e.org/\n│\n└── 2 - n\n    └── None");
}

// Source matching ignores repeated slashes, a trailing slash and "." segments, but respects letter
// case and does not resolve "..".
TEST(DocumentsCore, FindsTheFirstDocumentWithAnEqualSource) {
    struct Case {
        const char* stored_as;
        bool found;
    };
    const Case cases[] = {
        {"/docs/a.nivra", true},  {"/docs//a.nivra/", true},        {"/docs/./a.nivra", true},
        {"/Docs/a.nivra", false}, {"/docs/../docs/a.nivra", false}, {"/docs/a.niv", false},
    };
    for (const auto& c : cases) {
        DocumentsCore documents;
        // Holds the same text as a web address under id 0. A file lookup must pass over it, so a
        // match has to return 1.
        documents.add(stored("web", Source(source::Http{"/docs/a.nivra"})));
        documents.add(stored("file", file_source(c.stored_as)));
        const auto id = documents.find_id_by_source(file_source("/docs/a.nivra"));
        EXPECT_EQ(id, c.found ? std::optional<std::uint64_t>(1) : std::nullopt) << c.stored_as;
    }

    DocumentsCore documents;
    documents.add(stored("file", file_source("/x")));
    documents.add(stored("first"));
    documents.add(stored("second"));
    documents.add(stored("web", Source(source::Http{"https://e.org/a"})));
    // An empty source is a value that can be matched: ids 1 and 2 both have one, and the lower id
    // wins.
    EXPECT_EQ(documents.find_id_by_source(Source()), std::optional<std::uint64_t>(1));
    EXPECT_EQ(documents.find_id_by_source(Source(source::Http{"https://e.org/a"})),
              std::optional<std::uint64_t>(3));
    // Web addresses are compared with letter case, so "/A" does not find "/a".
    EXPECT_EQ(documents.find_id_by_source(Source(source::Http{"https://e.org/A"})), std::nullopt);
}

}  // namespace
}  // namespace nivra
