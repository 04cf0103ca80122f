#include "indexer/indexer_core.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "content/data/types/node.h"
#include "indexer/utils/splitter.h"

namespace nivra {
namespace {

using Keys = std::unordered_set<std::string>;

const Section* as_section(const Node& node) {
    const auto* container = std::get_if<Container>(&node);
    if (container == nullptr) {
        return nullptr;
    }
    const auto* section = std::get_if<Box<Section>>(container);
    return section == nullptr ? nullptr : &**section;
}

IndexScope scope_of(const Section& section, IndexScope fallback) {
    if (!section.metadata) {
        return fallback;
    }
    const auto value = section.metadata->index();
    if (!value) {
        return fallback;
    }
    const auto scope = index_scope::parse(*value);
    return scope && *scope > fallback ? *scope : fallback;
}

IndexTo depth_of(const Section& section, IndexTo fallback) {
    if (!section.metadata) {
        return fallback;
    }
    const auto value = section.metadata->index_to();
    if (!value) {
        return fallback;
    }
    return index_to::parse(*value).value_or(fallback);
}

// The keys of one text's words, cut into sub-words when the depth asks for it.
void add_keys(std::string_view text, IndexTo depth, Keys& keys) {
    for (const std::string_view word : splitter::split_words(text)) {
        if (depth == IndexTo::Word) {
            keys.insert(WordIndex::key(word));
            continue;
        }
        splitter::for_each_sub_word(
            word, [&keys](std::string_view sub_word) { keys.insert(WordIndex::key(sub_word)); });
    }
}

Keys own_keys(const Section& section, IndexScope scope, IndexTo depth) {
    Keys keys;
    switch (scope) {
        case IndexScope::All:
            for (const std::string& text : Node::collect_texts(section.children)) {
                add_keys(text, depth, keys);
            }
            break;
        case IndexScope::Tags:
            for (const std::string& tag : Node::collect(section.children)) {
                add_keys(tag, depth, keys);
            }
            if (section.name) {
                add_keys(*section.name, depth, keys);
            }
            break;
        case IndexScope::Titles:
            if (section.name) {
                add_keys(*section.name, depth, keys);
            }
            break;
        case IndexScope::None:
            break;
    }
    return keys;
}

}  // namespace

WordIndex IndexerCore::index() const {
    return WordIndex{};
}

// The normaliser is applied before a section's keys are inherited rather than after: it maps
// each word on its own, so the keys come out the same and an ancestor's words are lower-cased
// once instead of once per descendant.
//
// Each open section keeps only its own keys; a section's full set is its own keys together
// with those of the open sections that enclose it, which is the same set without a copy of
// every ancestor's keys per descendant. The ids are gathered in a hash map and the ordered map
// is built once at the end: walking a tree of some 100k string keys for every word of a large
// document costs several cache misses per word, a hash lookup about one.
WordIndex IndexerCore::index_document(const Document& document) const {
    struct OpenSection {
        std::uint8_t level;
        Keys keys;
    };
    std::unordered_map<std::string, std::vector<std::uint64_t>> gathered;
    std::vector<OpenSection> open;
    const auto add = [&gathered](const Keys& keys, std::uint64_t id) {
        for (const std::string& key : keys) {
            std::vector<std::uint64_t>& ids = gathered[key];
            // A key of the section and of an ancestor arrives twice in a row.
            if (ids.empty() || ids.back() != id) {
                ids.push_back(id);
            }
        }
    };
    for (const Node& node : document.children) {
        const Section* section = as_section(node);
        if (section == nullptr) {
            continue;
        }
        Keys keys = own_keys(*section, scope_of(*section, scope_), depth_of(*section, depth_));
        while (!open.empty() && open.back().level >= section->level) {
            open.pop_back();
        }
        add(keys, section->id);
        for (const OpenSection& enclosing : open) {
            add(enclosing.keys, section->id);
        }
        open.push_back({section->level, std::move(keys)});
    }

    // The open sections' own keys are copies of gathered keys; only the gathered ones are
    // needed from here on.
    open.clear();
    std::vector<decltype(gathered)::iterator> entries;
    entries.reserve(gathered.size());
    for (auto it = gathered.begin(); it != gathered.end(); ++it) {
        entries.push_back(it);
    }
    std::sort(entries.begin(), entries.end(),
              [](const auto& a, const auto& b) { return a->first < b->first; });
    WordIndex index;
    for (const auto& entry : entries) {
        // Each gathered entry is taken out and its key moved into the ordered map, so that
        // the gathered entries and the finished ones of a large document are never all in
        // memory together, nor each key twice.
        auto taken = gathered.extract(entry);
        const std::vector<std::uint64_t>& ids = taken.mapped();
        index.words.emplace_hint(index.words.end(), std::move(taken.key()),
                                 std::set<std::uint64_t>(ids.begin(), ids.end()));
    }
    return index;
}

}  // namespace nivra
