// The front-end files compiled into the program: one brotli stream per distinct file, found by
// the file's key ("/index.html") through a perfect hash, with the script hashes that the
// content policy of each page needs. The data is generated at build time (asset-embedder);
// an AssetTable is a cheap view over it and may be read from any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace nivra::shell::assets {

struct AssetEntry {
    std::string_view key;
    // The file as one brotli stream; identical files share the same bytes.
    std::span<const std::uint8_t> stream;
};

// The hash sources ("'sha256-…'") of one page's inline scripts.
struct PageScriptHashes {
    std::string_view page;
    std::span<const std::string_view> hashes;
};

struct AssetTableData {
    std::uint64_t seed = 0;
    // One per bucket of the perfect hash.
    std::span<const std::uint32_t> displacements;
    // Indexed by slot.
    std::span<const AssetEntry> entries;
    // One per script file, in the byte order of the keys.
    std::span<const std::string_view> script_hashes;
    std::span<const PageScriptHashes> page_script_hashes;
};

class AssetTable {
  public:
    explicit AssetTable(const AssetTableData& data) : data_(&data) {}

    // The entry with exactly this key, if any.
    const AssetEntry* find(std::string_view key) const;
    // The file's bytes, decoded into a buffer of their own; none when the key is not in the
    // table or its stream does not decode.
    std::optional<std::vector<std::uint8_t>> get(std::string_view key) const;
    std::span<const AssetEntry> entries() const { return data_->entries; }
    // The global script hashes, then the page's own.
    std::vector<std::string_view> script_hashes(std::string_view page) const;

  private:
    const AssetTableData* data_;
};

}  // namespace nivra::shell::assets
