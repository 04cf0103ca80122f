// Reads the built front end into what the generated table holds: each file's key and brotli
// stream (identical files sharing one), the script hashes and each page's inline-script hashes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace nivra::embedder {

struct EmbeddedFile {
    std::string key;
    std::size_t stream;  // index into AssetFiles::streams
};

struct PageHashes {
    std::string page;
    std::vector<std::string> hashes;
};

struct AssetFiles {
    // Sorted by key (byte order).
    std::vector<EmbeddedFile> files;
    std::vector<std::vector<std::uint8_t>> streams;
    std::vector<std::string> script_hashes;
    std::vector<PageHashes> page_hashes;
};

// Throws std::runtime_error when the folder cannot be read or a file does not compress.
AssetFiles collect_asset_files(const std::filesystem::path& root);

// "'sha256-" + base64 of the SHA-256 digest + "'".
std::string hash_source(std::string_view bytes);

}  // namespace nivra::embedder
