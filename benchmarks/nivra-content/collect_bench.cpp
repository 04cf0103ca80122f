// Text and tag collection for the word indexer over a generated 10 MB tree.
// Goals: collect_texts at least 300 MB/s; collect, with a tagline every 20 lines, at least
// 100 MB/s.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "content/data/types.h"

namespace nivra {
namespace {

constexpr std::size_t target_bytes = 10 * 1024 * 1024;
constexpr std::size_t lines_per_section = 100;

// `text_bytes` counts only the bytes of the Text nodes, so taglines, properties and line breaks
// add nothing to it or to the throughput derived from it.
struct GeneratedTree {
    NodeList sections;
    std::size_t text_bytes = 0;
};

// Sections of lines of words; every 7th line has a bold word, every 10th section a card
// block, and, when asked, every 20th line is a tagline.
GeneratedTree generate(bool with_taglines) {
    static const char* const words[] = {"alpha",  "beta",   "gamma", "delta", "epsilon",
                                        "notes,", "index.", "value", "tree",  "word"};
    GeneratedTree tree;
    std::size_t line = 0;
    std::uint64_t section_id = 0;
    // The size is tested between sections only, so the tree ends with a full section and passes
    // the target by less than one section's text.
    while (tree.text_bytes < target_bytes) {
        Section section;
        section.id = section_id++;
        // Points at the list that receives the next line: the section's own at first, the card's
        // from the middle of a section that has one.
        NodeList* children = &section.children;
        Block card{block_id::card, std::nullopt, {}};
        const bool has_card = section.id % 10 == 0;
        for (std::size_t i = 0; i < lines_per_section; ++i, ++line) {
            if (has_card && i == lines_per_section / 2) {
                children = &card.children;
            }
            std::string text;
            for (std::size_t w = 0; w < 8; ++w) {
                text += words[(line + w * 3) % 10];
                text += ' ';
            }
            tree.text_bytes += text.size();
            if (with_taglines && line % 20 == 0) {
                children->push_back(LineProperty{Tagline{}});
            }
            children->push_back(Content{Text{std::move(text)}});
            if (line % 7 == 0) {
                // Bold is a flat run of siblings: the property opens it, the terminator closes it,
                // and the text between them is not nested.
                children->push_back(
                    Property{PropertyElement{property_id::bold, std::nullopt, false}});
                children->push_back(Content{Text{"bold"}});
                children->push_back(PropertyTerminator{});
                tree.text_bytes += 4;
            }
            children->push_back(LineBreak{false});
        }
        if (has_card) {
            // The card is moved in only when its lines are complete; moved earlier, `children`
            // would still point into the moved-from block. It thus follows the section's first 50
            // lines and holds the other 50.
            section.children.push_back(Container{std::move(card)});
        }
        tree.sections.push_back(Container{std::move(section)});
    }
    return tree;
}

void BM_CollectTexts(benchmark::State& state) {
    const GeneratedTree tree = generate(false);
    for (auto _ : state) {
        std::vector<std::string> texts = Node::collect_texts(tree.sections);
        benchmark::DoNotOptimize(texts.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * tree.text_bytes));
}
BENCHMARK(BM_CollectTexts)->Unit(benchmark::kMillisecond);

void BM_CollectTags(benchmark::State& state) {
    const GeneratedTree tree = generate(true);
    for (auto _ : state) {
        std::vector<std::string> tags = Node::collect(tree.sections);
        benchmark::DoNotOptimize(tags.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * tree.text_bytes));
}
BENCHMARK(BM_CollectTags)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace nivra
