/*
 * Turns a folder of front-end files into keys, compressed streams and hashes. A first pass gathers
 * the paths in a map; a second reads each file, hashes scripts, rewrites pages through
 * prepare_page and compresses content not met before. As the second pass follows key order, the
 * results do not depend on the order in which the file system lists entries.
 */
#include "asset_files.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>

#include <brotli/encode.h>

#include "crypto/components/digest/digest.h"
#include "crypto/components/encoding/base64.h"
#include "html_page.h"

namespace nivra::embedder {

namespace {

// The window is fixed at 22 bits so that every stream says so in its header; quality 11 is
// the densest, and the build compresses each distinct file once.
constexpr int brotli_quality = 11;
constexpr int brotli_window_bits = 22;

std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + path.string());
    }
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::uint8_t> compress(std::string_view bytes) {
    // Starts at brotli's upper bound for the input. size goes in as the capacity and comes back as
    // the number of bytes written, to which the buffer is then cut.
    std::vector<std::uint8_t> out(BrotliEncoderMaxCompressedSize(bytes.size()) + 16);
    std::size_t size = out.size();
    if (BrotliEncoderCompress(brotli_quality, brotli_window_bits, BROTLI_MODE_GENERIC, bytes.size(),
                              reinterpret_cast<const std::uint8_t*>(bytes.data()), &size,
                              out.data()) == BROTLI_FALSE) {
        throw std::runtime_error("brotli could not compress a file");
    }
    out.resize(size);
    return out;
}

std::string key_of(const std::filesystem::path& root, const std::filesystem::path& file) {
    // With root "dist", the file "dist/js/app.js" gets the key "/js/app.js"; generic_string gives
    // forward slashes on every platform.
    return "/" + file.lexically_relative(root).generic_string();
}

}  // namespace

std::string hash_source(std::string_view bytes) {
    const auto digest = digest::sha256(bytes);
    // The base64 is taken over the raw digest bytes, not over a hexadecimal text.
    const std::string_view raw(reinterpret_cast<const char*>(digest.data()), digest.size());
    return "'sha256-" + encoding::base64(raw) + "'";
}

AssetFiles collect_asset_files(const std::filesystem::path& root) {
    std::map<std::string, std::filesystem::path> by_key;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (entry.is_regular_file()) {
            by_key.emplace(key_of(root, entry.path()), entry.path());
        }
    }

    AssetFiles assets;
    std::map<std::string, std::size_t> stream_of_content;
    for (const auto& [key, path] : by_key) {
        std::string bytes = read_file(path);
        if (key.ends_with(".js")) {
            assets.script_hashes.push_back(hash_source(bytes));
        }
        if (key.ends_with(".html")) {
            PreparedPage page = prepare_page(bytes);
            PageHashes hashes{key, {}};
            for (const auto& script : page.inline_scripts) {
                hashes.hashes.push_back(hash_source(script));
            }
            assets.page_hashes.push_back(std::move(hashes));
            // Replaced before the lookup below, so that sharing and compression both see the page
            // with its placeholders.
            bytes = std::move(page.text);
        }
        // The current stream count is the index a new stream will get. With two streams stored,
        // new content maps to 2 and is pushed there; repeated content keeps its earlier index and
        // adds nothing.
        auto [found, added] = stream_of_content.try_emplace(bytes, assets.streams.size());
        if (added) {
            assets.streams.push_back(compress(bytes));
        }
        assets.files.push_back({key, found->second});
    }
    return assets;
}

}  // namespace nivra::embedder
