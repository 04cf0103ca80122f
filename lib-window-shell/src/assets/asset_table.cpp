/*
 * Looks up embedded files by key and decompresses them with Brotli on each request. A key is
 * hashed once; the hash picks a bucket, the bucket's displacement helps pick the slot, and the
 * entry's stream there is decoded into a fresh vector. The table data is only read, never changed.
 */
#include "window_shell/assets/asset_table.h"

#include <algorithm>
#include <memory>

#include <brotli/decode.h>

#include "window_shell/assets/perfect_hash.h"

namespace nivra::shell::assets {

namespace {

struct DecoderDeleter {
    void operator()(BrotliDecoderState* state) const { BrotliDecoderDestroyInstance(state); }
};

// Gives nothing if the decoder cannot be created or the stream is corrupt, cut short or followed
// by extra bytes.
std::optional<std::vector<std::uint8_t>> decode(std::span<const std::uint8_t> stream) {
    const std::unique_ptr<BrotliDecoderState, DecoderDeleter> state(
        BrotliDecoderCreateInstance(nullptr, nullptr, nullptr));
    if (!state) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> out;
    std::size_t available_in = stream.size();
    const std::uint8_t* next_in = stream.data();
    while (true) {
        // Text compresses about fourfold; start near the decoded size and double from there.
        const std::size_t used = out.size();
        // A 100-byte stream starts with 464 bytes of room and goes to 928 if that fills up.
        // Resizing can move the buffer, so next_out is worked out afresh after it.
        out.resize(std::max<std::size_t>(used * 2, stream.size() * 4 + 64));
        std::size_t available_out = out.size() - used;
        std::uint8_t* next_out = out.data() + used;
        const auto result = BrotliDecoderDecompressStream(state.get(), &available_in, &next_in,
                                                          &available_out, &next_out, nullptr);
        out.resize(out.size() - available_out);
        if (result == BROTLI_DECODER_RESULT_SUCCESS) {
            // Bytes after the end of the stream mean the entry is not what the embedder wrote.
            if (available_in != 0) {
                return std::nullopt;
            }
            return out;
        }
        // The first call already had the whole input, so a request for more input means a
        // truncated stream and is a failure too.
        if (result != BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT) {
            return std::nullopt;
        }
    }
}

}  // namespace

const AssetEntry* AssetTable::find(std::string_view key) const {
    // Bucket and slot are chosen by table size, so empty tables must return before that.
    if (data_->entries.empty() || data_->displacements.empty()) {
        return nullptr;
    }
    const std::uint64_t hash = key_hash(key, data_->seed);
    const std::uint32_t displacement =
        data_->displacements[bucket_of(hash, data_->displacements.size())];
    const AssetEntry& entry = data_->entries[slot_of(hash, displacement, data_->entries.size())];
    // The hash leads to some slot even for a key that was never stored; only this comparison tells
    // a hit from a miss.
    return entry.key == key ? &entry : nullptr;
}

std::optional<std::vector<std::uint8_t>> AssetTable::get(std::string_view key) const {
    const AssetEntry* entry = find(key);
    if (entry == nullptr) {
        return std::nullopt;
    }
    return decode(entry->stream);
}

// Hashes common to all pages come first, then those listed for this page. The views do not own
// their text, which must outlive them.
std::vector<std::string_view> AssetTable::script_hashes(std::string_view page) const {
    std::vector<std::string_view> hashes(data_->script_hashes.begin(), data_->script_hashes.end());
    for (const auto& entry : data_->page_script_hashes) {
        if (entry.page == page) {
            hashes.insert(hashes.end(), entry.hashes.begin(), entry.hashes.end());
        }
    }
    return hashes;
}

}  // namespace nivra::shell::assets
