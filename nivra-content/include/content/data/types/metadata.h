#pragma once

// Key/value metadata of a document or a section. Keys are stored lower-cased (full Unicode
// lower-casing); the keys "title", "name", "index" and "index-to" are read elsewhere.

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "content/data/types/debug_format.h"

namespace nivra {

struct Metadata {
    std::unordered_map<std::string, std::string> data;

    // The value under the lower-cased key.
    std::optional<std::string_view> get(std::string_view key) const;
    // Stores the value under the lower-cased key, replacing what was there.
    void insert(std::string_view key, std::string_view value);
    // Inserts every entry of the other map; of two keys that differ only in case, one
    // value survives.
    void append(Metadata other);
    // The entries in ascending byte order of their keys.
    std::vector<std::pair<std::string_view, std::string_view>> sorted_entries() const;

    // "title", else "name".
    std::optional<std::string_view> title() const;
    std::optional<std::string_view> index() const;
    std::optional<std::string_view> index_to() const;

    bool operator==(const Metadata&) const = default;
};

void write_debug(std::string& out, const Metadata& metadata);

}  // namespace nivra

NIVRA_DEBUG_FORMATTER(nivra::Metadata);
