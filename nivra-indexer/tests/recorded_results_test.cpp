// Whole indexes and search answers of a few mixed documents, recorded from the first
// implementation of the index (an ordered map of id sets, the splitting done by regular
// expressions): any later layout or splitter must give exactly these keys and answers.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "indexer/indexer_core.h"
#include "indexer/search/search_core.h"
#include "indexer_test_support.h"

namespace nivra {
namespace {

using test_docs::document;
using test_docs::Keys;
using test_docs::keys_of;
using test_docs::SectionSpec;
using Ids = std::vector<std::uint64_t>;
using Answer = std::optional<Ids>;

// The text may hold several words. Each is looked up as the beginning of a key, and a section has
// to match them all. In the first record "b c" finds b in sections 0 to 3, through bar among
// others, and c in 1 and 2, so the answer is {1, 2}. The text "ar" finds nothing there, since no
// key begins with it although bar contains it.
struct Query {
    std::string text;
    // The ids are written in ascending order, because the answer is sorted before it is compared.
    Answer expected;
};

struct Recorded {
    const char* name;
    // Ids are positions in this list, and the levels decide which words are inherited. In the
    // first record section 3 has level 2, so it ends sections 1 and 2 and takes over only the
    // words of section 0; section 4 has level 0 and takes over none. That is why bar is listed
    // under 0 to 3 and zero under 4 alone.
    std::vector<SectionSpec> sections;
    // This is the setting of the caller, which a section's metadata can narrow. In the second
    // record it is Tags, so the last section's "all" does not bring in its text x.y, and a search
    // for x finds nothing.
    IndexScope scope;
    IndexTo depth;
    // The map holds the complete index, so an unexpected key fails the comparison just as a
    // missing one does.
    Keys keys;
    std::vector<Query> queries;
};

// An optional without a value, which is not equal to one holding an empty list: a search without a
// match has to return no list at all.
const Answer nothing;

// The third record pins down what ends a word and what starts a sub-word. U+180E separates c from
// d, while U+200B stays inside its word, so a search for f finds nothing. A run such as ★★★ is a
// single key, but <<>> also gives <>>. Ill-formed bytes appear in keys as U+FFFD: the cut-off
// sequence E2 82 becomes one of them, the bytes FF FE become two.
std::vector<Recorded> recorded() {
    // Sigma shows the order of the steps. In ΣΑΣ.ΟΔΟΣ the third letter is followed by more letters
    // after the dot, so the key is σασ.οδος and a search for σας finds nothing. In the last
    // record, 63 x and ΣΣ.tail are first cut to 64 code points and then lower-cased: the one Σ
    // that is left now ends the key and becomes ς. Likewise 30 a, a hyphen and 40 b make 71 code
    // points, of which 33 b are kept, while the 40 b remain whole as a sub-word.
    return {
        {"nesting, sub-words and letter case",
         {{.level = 1, .title = "Quarterly Report", .texts = {"foo.bar (note) end."}},
          {.level = 2, .texts = {"a-b-c x() it's"}},
          {.level = 3, .title = "İstanbul", .texts = {"10€ a→b über-groß"}},
          {.level = 2, .texts = {"Report f(x) <tag> [x]"}},
          {.level = 0, .texts = {"zero {}x ... a.."}}},
         IndexScope::All,
         IndexTo::SubWord,
         {{"'s", {1, 2}},
          {"()", {1, 2}},
          {"(note)", {0, 1, 2, 3}},
          {"(x)", {3}},
          {"-b-c", {1, 2}},
          {"-c", {1, 2}},
          {"-groß", {2}},
          {"..", {4}},
          {"...", {4}},
          {".bar", {0, 1, 2, 3}},
          {"10€", {2}},
          {"<tag>", {3}},
          {"[x]", {3}},
          {"a-b-c", {1, 2}},
          {"a..", {4}},
          {"a→b", {2}},
          {"b", {2}},
          {"b-c", {1, 2}},
          {"bar", {0, 1, 2, 3}},
          {"c", {1, 2}},
          {"end.", {0, 1, 2, 3}},
          {"f(x)", {3}},
          {"foo.bar", {0, 1, 2, 3}},
          {"groß", {2}},
          {"it's", {1, 2}},
          {"i\u0307stanbul", {2}},
          {"note)", {0, 1, 2, 3}},
          {"quarterly", {0, 1, 2, 3}},
          {"report", {0, 1, 2, 3}},
          {"s", {1, 2}},
          {"tag>", {3}},
          {"x", {4}},
          {"x()", {1, 2}},
          {"x)", {3}},
          {"x]", {3}},
          {"zero", {4}},
          {"{}x", {4}},
          {"über-groß", {2}},
          {"€", {2}},
          {"→b", {2}}},
         {{"report", Ids{0, 1, 2, 3}},
          {"bar", Ids{0, 1, 2, 3}},
          {"gro", Ids{2}},
          {"-", Ids{1, 2}},
          {"istan", nothing},
          {"i\u0307", Ids{2}},
          {"€", Ids{2}},
          {"x", Ids{1, 2, 3, 4}},
          {"zero", Ids{4}},
          {"rep foo", Ids{0, 1, 2, 3}},
          {"ar", nothing},
          {"b c", Ids{1, 2}}}},
        {"scopes and depths of sections",
         {{.level = 1,
           .title = "Tagged Title",
           .texts = {"body.text"},
           .metadata = {{"index", "tags"}},
           .tags = {"red, green-blue"}},
          {.level = 2,
           .title = "Only.Title",
           .texts = {"hidden"},
           .metadata = {{"index", "Titles"}}},
          {.level = 2, .texts = {"word.only"}, .metadata = {{"index-to", "word"}}},
          {.level = 3, .texts = {"silent"}, .metadata = {{"index", "none"}}},
          {.level = 4, .texts = {"deep.er"}},
          {.level = 1, .texts = {"x.y"}, .metadata = {{"index", "all"}}}},
         IndexScope::Tags,
         IndexTo::SubWord,
         {{"-blue", {0, 1, 2, 3, 4}},
          {".title", {1}},
          {"blue", {0, 1, 2, 3, 4}},
          {"green-blue", {0, 1, 2, 3, 4}},
          {"only.title", {1}},
          {"red", {0, 1, 2, 3, 4}},
          {"tagged", {0, 1, 2, 3, 4}},
          {"title", {0, 1, 2, 3, 4}}},
         {{"tag", Ids{0, 1, 2, 3, 4}},
          {"blue", Ids{0, 1, 2, 3, 4}},
          {"title", Ids{0, 1, 2, 3, 4}},
          {"hidden", nothing},
          {"word", nothing},
          {"only", Ids{1}},
          {"silent", nothing},
          {"deep", nothing},
          {"er", nothing},
          {"x", nothing},
          {"red", Ids{0, 1, 2, 3, 4}}}},
        {"symbol runs, white space and ill-formed bytes",
         {{.level = 1,
           .texts = {"±5% x≤y «quote» a—b ★★★ ✓done 50°C §12 wait… →→x €'\"s 5€'s",
                     "a\u00A0b\u3000c\u180Ed e\u200Bf g\u2028h\u0085i",
                     "x\xC3.y \xFF\xFE z\xE2\x82.w \"x\"y «a»b 1×2÷3 ⊂∪∅x ©®™ r•s",
                     "(( )) {{}} <<>> [[]] a(( b)) ‘q’ “dq” „low“ –x— 中文.字"}},
          {.level = 1, .texts = {"ΣΑΣ.ΟΔΟΣ ΌΣΟΣ"}}},
         IndexScope::All,
         IndexTo::SubWord,
         {{R"("x"y)", {0}},   {R"("y)", {0}},   {"%", {0}},         {"(", {0}},
          {"((", {0}},        {"))", {0}},      {".w", {0}},        {".y", {0}},
          {".οδος", {1}},     {".字", {0}},     {"12", {0}},        {"1×2÷3", {0}},
          {"2÷3", {0}},       {"3", {0}},       {"5%", {0}},        {"50°c", {0}},
          {"5€'s", {0}},      {"<<>>", {0}},    {"<>>", {0}},       {"[[]]", {0}},
          {"[]]", {0}},       {"a", {0}},       {"a((", {0}},       {"a»b", {0}},
          {"a—b", {0}},       {"b", {0}},       {"b))", {0}},       {"c", {0}},
          {"d", {0}},         {"done", {0}},    {"e\u200Bf", {0}},  {"g", {0}},
          {"h", {0}},         {"i", {0}},       {"low“", {0}},      {"quote»", {0}},
          {"r•s", {0}},       {"s", {0}},       {"w", {0}},         {"wait…", {0}},
          {"x", {0}},         {R"(x"y)", {0}},  {"x—", {0}},        {"x≤y", {0}},
          {"x\uFFFD.y", {0}}, {"y", {0}},       {"z\uFFFD.w", {0}}, {"{{}}", {0}},
          {"{}}", {0}},       {"§12", {0}},     {"©®™", {0}},       {"«a»b", {0}},
          {"«quote»", {0}},   {"°c", {0}},      {"±5%", {0}},       {"»", {0}},
          {"»b", {0}},        {"×2÷3", {0}},    {"÷3", {0}},        {"οδος", {1}},
          {"σασ.οδος", {1}},  {"όσος", {1}},    {"–x—", {0}},       {"—", {0}},
          {"—b", {0}},        {"‘q’", {0}},     {"“dq”", {0}},      {"„low“", {0}},
          {"•s", {0}},        {"…", {0}},       {R"(€'"s)", {0}},   {"€'s", {0}},
          {"→→x", {0}},       {"≤y", {0}},      {"⊂∪∅x", {0}},      {"★★★", {0}},
          {"✓done", {0}},     {"中文.字", {0}}, {"字", {0}},        {"\uFFFD\uFFFD", {0}}},
         {{"5", Ids{0}},      {"≤", Ids{0}},       {"y", Ids{0}},  {"quote", Ids{0}},
          {"★", Ids{0}},      {"done", Ids{0}},    {"°", Ids{0}},  {"…", Ids{0}},
          {"x", Ids{0}},      {"\u180E", nothing}, {"d", Ids{0}},  {"f", nothing},
          {"\uFFFD", Ids{0}}, {"σ", Ids{1}},       {"ς", nothing}, {"οδ", Ids{1}},
          {"字", Ids{0}},     {"“", Ids{0}},       {"(", Ids{0}},  {"σας", nothing}}},
        {"long tokens are cut to 64 code points",
         {{.level = 1,
           .texts = {std::string(63, 'x') + "ΣΣ.tail", "((((x",
                     R"({"id":12,"name":"item-84","tags":["a","b"],"size":3.5})"}},
          {.level = 2, .texts = {std::string(30, 'a') + "-" + std::string(40, 'b')}}},
         IndexScope::All,
         IndexTo::SubWord,
         {{R"(","b"],"size":3.5})", {0, 1}},
          {R"(","tags":["a","b"],"size":3.5})", {0, 1}},
          {R"(":"item-84","tags":["a","b"],"size":3.5})", {0, 1}},
          {R"(":12,"name":"item-84","tags":["a","b"],"size":3.5})", {0, 1}},
          {R"(":3.5})", {0, 1}},
          {R"(":["a","b"],"size":3.5})", {0, 1}},
          {R"("],"size":3.5})", {0, 1}},
          {R"("a","b"],"size":3.5})", {0, 1}},
          {R"("id":12,"name":"item-84","tags":["a","b"],"size":3.5})", {0, 1}},
          {"((((x", {0, 1}},
          {"(((x", {0, 1}},
          {"((x", {0, 1}},
          {"(x", {0, 1}},
          {R"(,"name":"item-84","tags":["a","b"],"size":3.5})", {0, 1}},
          {R"(,"size":3.5})", {0, 1}},
          {R"(-84","tags":["a","b"],"size":3.5})", {0, 1}},
          {"-" + std::string(40, 'b'), {1}},
          {".5}", {0, 1}},
          {".tail", {0, 1}},
          {R"(12,"name":"item-84","tags":["a","b"],"size":3.5})", {0, 1}},
          {"3.5}", {0, 1}},
          {"5}", {0, 1}},
          {R"(84","tags":["a","b"],"size":3.5})", {0, 1}},
          {R"(["a","b"],"size":3.5})", {0, 1}},
          {R"(],"size":3.5})", {0, 1}},
          {R"(a","b"],"size":3.5})", {0, 1}},
          {std::string(30, 'a') + "-" + std::string(33, 'b'), {1}},
          {R"(b"],"size":3.5})", {0, 1}},
          {std::string(40, 'b'), {1}},
          {R"(id":12,"name":"item-84","tags":["a","b"],"size":3.5})", {0, 1}},
          {R"(item-84","tags":["a","b"],"size":3.5})", {0, 1}},
          {R"(name":"item-84","tags":["a","b"],"size":3.5})", {0, 1}},
          {R"(size":3.5})", {0, 1}},
          {R"(tags":["a","b"],"size":3.5})", {0, 1}},
          {"tail", {0, 1}},
          {"x", {0, 1}},
          {std::string(63, 'x') + "ς", {0, 1}},
          {R"({"id":12,"name":"item-84","tags":["a","b"],"size":3.5})", {0, 1}}},
         {{std::string(63, 'x') + "σ", nothing},
          {"tail", Ids{0, 1}},
          {"((", Ids{0, 1}},
          {"item", Ids{0, 1}},
          {"3.5", Ids{0, 1}},
          {std::string(40, 'b'), Ids{1}},
          {R"("size)", nothing}}},
    };
}

TEST(RecordedResults, KeysAndAnswersOfMixedDocuments) {
    // One searcher answers for all records; the index is handed to it with each search.
    const SearchCore searcher;
    for (const Recorded& r : recorded()) {
        // The index is built once per record and serves all its queries. The constructor takes
        // depth before scope, the reverse of the fields in Recorded.
        const WordIndex index = IndexerCore(r.depth, r.scope).index_document(document(r.sections));
        // A mismatch here does not end the test, so the queries still run and show whether the
        // answers changed too.
        EXPECT_EQ(keys_of(index), r.keys) << r.name;
        for (const Query& q : r.queries) {
            Answer answer = searcher.search(q.text, {}, index);
            // Only an answer that holds a list can be sorted; dereferencing an empty optional is
            // undefined behaviour.
            if (answer) {
                // Sorting takes the order of the results out of the comparison, but an id returned
                // twice would still fail it.
                std::sort(answer->begin(), answer->end());
            }
            EXPECT_EQ(answer, q.expected) << r.name << ": " << q.text;
        }
    }
}

}  // namespace
}  // namespace nivra
