/*
 * Stores text values under lowercased keys, lowercasing again on every lookup, so that "Title" and
 * "title" name the same entry. The lookups return views into the stored strings, not copies, so a
 * view must not be used after its entry is overwritten or the metadata is gone.
 */
#include "content/data/types/metadata.h"

#include <algorithm>

#include "debug_writer.h"
#include "shared/utils/strings.h"

namespace nivra {

std::optional<std::string_view> Metadata::get(std::string_view key) const {
    const auto found = data.find(strings::to_lower(key));
    if (found == data.end()) {
        return std::nullopt;
    }
    return found->second;
}

void Metadata::insert(std::string_view key, std::string_view value) {
    data.insert_or_assign(strings::to_lower(key), std::string(value));
}

// Entries of `other` replace those already here under the same lowercased key.
void Metadata::append(Metadata other) {
    for (auto& [key, value] : other.data) {
        data.insert_or_assign(strings::to_lower(key), std::move(value));
    }
}

// Sorting gives the debug text a fixed order; the pairs are views into `data`.
std::vector<std::pair<std::string_view, std::string_view>> Metadata::sorted_entries() const {
    std::vector<std::pair<std::string_view, std::string_view>> entries(data.begin(), data.end());
    std::sort(entries.begin(), entries.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    return entries;
}

std::optional<std::string_view> Metadata::title() const {
    // The fallback depends on the key being there, not on its value: an empty title still wins
    // over a name.
    if (auto title = get("title")) {
        return title;
    }
    return get("name");
}

std::optional<std::string_view> Metadata::index() const {
    return get("index");
}

std::optional<std::string_view> Metadata::index_to() const {
    return get("index-to");
}

void write_debug(std::string& out, const Metadata& metadata) {
    out += "Metadata { data: {";
    bool first = true;
    for (const auto& [key, value] : metadata.sorted_entries()) {
        out += first ? "" : ", ";
        first = false;
        text::debug_quote(out, key);
        out += ": ";
        text::debug_quote(out, value);
    }
    out += "} }";
}

}  // namespace nivra
