/*
 * Turns plain section specs into Document trees, and word indexes into ordered maps, so that tests
 * can write input and expected result as literals. `document` appends the sections as siblings,
 * whatever their levels, and lays out each one as title, taglines and texts, with a line break
 * after each; `keys_of` reads an index back for comparison.
 */
#pragma once

// Small documents for the indexer and search tests.

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "content/data/types.h"
#include "indexer/word_index.h"
#include "testing/content/tree.h"

namespace nivra::test_docs {

// Designated initializers must name the fields in this order, so metadata comes before tags.
struct SectionSpec {
    std::uint8_t level = 1;
    std::optional<std::string> title = {};
    std::vector<std::string> texts = {};
    std::map<std::string, std::string> metadata = {};
    std::vector<std::string> tags = {};
};

// Sections numbered from 0 in the order given, as the parsers number them.
inline Document document(const std::vector<SectionSpec>& specs,
                         NodeList before_first_section = {}) {
    Document document;
    document.children = std::move(before_first_section);
    std::uint64_t id = 0;
    for (const SectionSpec& spec : specs) {
        Section section;
        section.id = id++;
        section.level = spec.level;
        section.name = spec.title;
        // Without entries the section's metadata stays unset rather than set and empty.
        if (!spec.metadata.empty()) {
            Metadata metadata;
            for (const auto& [key, value] : spec.metadata) {
                metadata.insert(key, value);
            }
            section.metadata = std::move(metadata);
        }
        if (spec.title) {
            section.children.push_back(LineProperty{Heading{spec.level}});
            section.children.push_back(tree::text(*spec.title));
            section.children.push_back(LineBreak{false});
        }
        // Each string is one whole tagline and may name several tags, as "red, green" does.
        for (const std::string& tag : spec.tags) {
            section.children.push_back(LineProperty{Tagline{}});
            section.children.push_back(tree::text(tag));
            section.children.push_back(LineBreak{false});
        }
        for (const std::string& value : spec.texts) {
            section.children.push_back(tree::text(value));
            section.children.push_back(LineBreak{false});
        }
        document.children.push_back(Container{std::move(section)});
    }
    return document;
}

using Keys = std::map<std::string, std::set<std::uint64_t>>;

// The set drops the order of the ids, so a comparison through it tells which sections hold a key,
// not how the index lists them.
inline Keys keys_of(const WordIndex& index) {
    Keys keys;
    index.for_each_entry([&keys](std::string_view key, const WordIndex::Ids& ids) {
        keys.emplace(key, std::set<std::uint64_t>(ids.begin(), ids.end()));
    });
    return keys;
}

}  // namespace nivra::test_docs
