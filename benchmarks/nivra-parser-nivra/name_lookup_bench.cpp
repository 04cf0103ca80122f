// Element-name lookups over a mix of canonical, aliased, mixed-case, colour and unknown
// names. Goal: the lookup with its ASCII fast path reaches at least 5 times the lookups per
// second of the same names lower-cased through ICU.

#include <benchmark/benchmark.h>

#include <string>
#include <string_view>
#include <vector>

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include "parser_nivra/catalogue/element_name_table.h"

namespace nivra {
namespace {

const std::vector<std::string> names = {
    "bold",    "table",       "bullet",        "codebox", "link",      "tag",
    "bq",      "strong",      "in-3",          "*",       "---",       "|",
    "Bold",    "CodeBox",     "TABLE",         "Doc:?",   "Highlight", "Th",
    "red",     "dark-orange", "RebeccaPurple", "#ABC",    "#a1b2c3",   "alice_blue",
    "unknown", "foo",         "#ABCD",         "grey",    "zz",        "no-such-element",
};

// The table's lookup, with the name lower-cased by ICU instead of the shared fast path.
ElementNameEntry lookup_through_icu(const ElementNameTable& table, std::string_view name) {
    std::string lower;
    icu::UnicodeString::fromUTF8(icu::StringPiece(name.data(), static_cast<int32_t>(name.size())))
        .toLower(icu::Locale::getRoot())
        .toUTF8String(lower);
    const auto found = table.entries().find(lower);
    if (found != table.entries().end()) {
        return found->second;
    }
    // A possible custom colour takes the real lookup's path; everything else is unknown.
    if ((name.size() == 4 || name.size() == 7) && name.starts_with('#')) {
        return table.lookup(name);
    }
    return name_entry::Unknown{};
}

void BM_LookupFastPath(benchmark::State& state) {
    const ElementNameTable& table = ElementNameTable::shared();
    for (auto _ : state) {
        for (const std::string& name : names) {
            benchmark::DoNotOptimize(table.lookup(name));
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * names.size()));
}
BENCHMARK(BM_LookupFastPath);

void BM_LookupThroughIcu(benchmark::State& state) {
    const ElementNameTable& table = ElementNameTable::shared();
    for (auto _ : state) {
        for (const std::string& name : names) {
            benchmark::DoNotOptimize(lookup_through_icu(table, name));
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * names.size()));
}
BENCHMARK(BM_LookupThroughIcu);

void BM_BuildTable(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(ElementNameTable::build().size());
    }
}
BENCHMARK(BM_BuildTable)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace nivra
