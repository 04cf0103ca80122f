#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "content/data/types.h"
#include "generated_markup.h"
#include "render_core/html/html_renderer.h"
#include "testing/content/tree.h"

namespace {

using namespace nivra;
using namespace nivra::tree;

// One section of typical content: a heading, prose with inline markup and a link, a short
// list and a small table.
Node make_section(std::uint64_t id) {
    NodeList children;
    children.push_back(heading(1));
    children.push_back(text("Section " + std::to_string(id)));
    children.push_back(line_break());
    for (int line = 0; line < 3; ++line) {
        children.push_back(text("Plain words with <angle> & ampersand, then "));
        children.push_back(property(property_id::bold));
        children.push_back(text("bold"));
        children.push_back(terminator());
        children.push_back(text(" and a "));
        children.push_back(property(
            property_id::link, std::vector<Value>{Value::string("https://example.com/a?b=1&c=2")}));
        children.push_back(text("link"));
        children.push_back(terminator());
        children.push_back(line_break());
    }
    NodeList entries;
    for (int entry = 0; entry < 3; ++entry) {
        entries.push_back(block(block_id::bullet_entry, {text("entry text")}));
    }
    children.push_back(block(block_id::bullet, std::move(entries),
                             std::vector<Value>{BulletStyle::Decimal, std::int64_t{1}}));
    NodeList rows;
    for (int row = 0; row < 2; ++row) {
        rows.push_back(block(block_id::table_row, {block(block_id::table_entry, {text("cell")}),
                                                   block(block_id::table_entry, {text("cell")})}));
    }
    children.push_back(
        block(block_id::table, std::move(rows), std::vector<Value>{Value::string("grid")}));
    children.push_back(line_break());
    return section(id, std::move(children), 1);
}

std::size_t rendered_size(const Document& document) {
    const auto renderer =
        nivra_render_core_static::create_renderer(EngineOptions{}, document, "asset://localhost/");
    std::size_t size = 0;
    for (const std::string& html : renderer->render_children(document.children)) {
        size += html.size();
    }
    return size;
}

// Sections are added until the rendered HTML reaches the target size, or the count is met.
Document make_document(std::size_t target_bytes, std::size_t sections) {
    Document document;
    document.source = source::File{"/docs/bench.nivra"};
    while (document.children.size() < sections) {
        document.children.push_back(make_section(document.children.size()));
    }
    if (target_bytes > 0) {
        const std::size_t per_section = rendered_size(document) / document.children.size();
        while (document.children.size() * per_section < target_bytes) {
            document.children.push_back(make_section(document.children.size()));
        }
    }
    return document;
}

// Timed as the engine uses it: a renderer per document, then one HTML string per section.
// Most of the cost beyond the walk is the allocator touching fresh pages for the output
// (glibc returns the freed heap between iterations).
void render_sections(benchmark::State& state, const Document& document) {
    std::size_t bytes = 0;
    for (auto _ : state) {
        const auto renderer = nivra_render_core_static::create_renderer(EngineOptions{}, document,
                                                                        "asset://localhost/");
        std::vector<std::string> sections = renderer->render_children(document.children);
        bytes = 0;
        for (const std::string& html : sections) {
            bytes += html.size();
        }
        benchmark::DoNotOptimize(sections.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
    state.counters["sections"] = static_cast<double>(document.children.size());
}

// Throughput on a document of about 1 MB of HTML.
void BM_RenderChildren1MB(benchmark::State& state) {
    static const Document document = make_document(1 << 20, 1);
    render_sections(state, document);
}
BENCHMARK(BM_RenderChildren1MB)->Unit(benchmark::kMillisecond);

// The same content ten times over: the throughput stays the same, as every element renderer
// appends to one growing string.
void BM_RenderChildren10MB(benchmark::State& state) {
    static const Document document = make_document(10 << 20, 1);
    render_sections(state, document);
}
BENCHMARK(BM_RenderChildren10MB)->Unit(benchmark::kMillisecond);

// Many sections: the per-section cost of the walk and of the section strings.
void BM_RenderChildren10000Sections(benchmark::State& state) {
    static const Document document = make_document(0, 10'000);
    render_sections(state, document);
}
BENCHMARK(BM_RenderChildren10000Sections)->Unit(benchmark::kMillisecond);

// One section of 10 MB: a single output string grows the whole way.
void BM_RenderAllOneLargeSection(benchmark::State& state) {
    static const Document document = [] {
        Document source = make_document(10 << 20, 1);
        Section big;
        for (Node& node : source.children) {
            big.children.push_back(std::move(node));
        }
        Document single;
        single.children.push_back(Container{std::move(big)});
        return single;
    }();
    std::size_t bytes = 0;
    for (auto _ : state) {
        const auto renderer = nivra_render_core_static::create_renderer(EngineOptions{}, document,
                                                                        "asset://localhost/");
        const std::string html = renderer->render_all(document.children);
        bytes = html.size();
        benchmark::DoNotOptimize(html.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_RenderAllOneLargeSection)->Unit(benchmark::kMillisecond);

// Links nested in one another that take their content: the HTML link reads the text each one
// encloses, and the time grows linearly with their number.
void BM_RenderNestedLinks(benchmark::State& state) {
    const Document nested = bench::nested_links(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        const auto renderer = nivra_render_core_static::create_renderer(EngineOptions{}, nested,
                                                                        "asset://localhost/");
        std::vector<std::string> sections = renderer->render_children(nested.children);
        benchmark::DoNotOptimize(sections.data());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_RenderNestedLinks)
    ->RangeMultiplier(2)
    ->Range(12'500, 100'000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace
