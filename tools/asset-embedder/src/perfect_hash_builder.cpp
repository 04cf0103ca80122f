/*
 * Builds a minimal perfect hash by trial: each seed hashes the keys into buckets, then each bucket
 * gets a displacement that sends its keys to free slots. A bucket that cannot be placed fails the
 * whole seed, and the next seed starts from scratch. Seeds are tried in rising order from 0, so
 * the same key list gives the same result. A lookup has to use the same key_hash, bucket_of and
 * slot_of, or it will land on other slots.
 */
#include "perfect_hash_builder.h"

#include <algorithm>
#include <numeric>
#include <optional>
#include <stdexcept>

#include "window_shell/assets/perfect_hash.h"

namespace nivra::embedder {

namespace {

constexpr std::uint32_t displacement_tries = 1U << 20;
constexpr std::uint64_t seed_tries = 64;

std::optional<PerfectHash> try_seed(const std::vector<std::string>& keys, std::uint64_t seed) {
    using namespace shell::assets;
    const std::size_t slot_count = keys.size();
    // About two keys a bucket keeps the displacement table small and the search short.
    const std::size_t bucket_count = (slot_count + 1) / 2;
    std::vector<std::uint64_t> hashes;
    std::vector<std::vector<std::size_t>> buckets(bucket_count);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        hashes.push_back(key_hash(keys[i], seed));
        buckets[bucket_of(hashes.back(), bucket_count)].push_back(i);
    }
    // Fullest buckets first, while most slots are free; ties by index keep builds identical.
    std::vector<std::size_t> order(bucket_count);
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return buckets[a].size() > buckets[b].size();
    });

    PerfectHash result{seed, std::vector<std::uint32_t>(bucket_count, 0),
                       std::vector<std::size_t>(keys.size(), 0)};
    std::vector<bool> taken(slot_count, false);
    for (const std::size_t bucket : order) {
        if (buckets[bucket].empty()) {
            // Empty buckets sort last, so the rest are empty too and keep displacement 0.
            break;
        }
        bool placed = false;
        for (std::uint32_t d = 0; d < displacement_tries && !placed; ++d) {
            std::vector<std::size_t> slots;
            for (const std::size_t key : buckets[bucket]) {
                const std::size_t slot = slot_of(hashes[key], d, slot_count);
                // Keys of this bucket are not in taken yet, so clashes among them are looked for
                // in slots.
                if (taken[slot] || std::find(slots.begin(), slots.end(), slot) != slots.end()) {
                    break;
                }
                slots.push_back(slot);
            }
            // A short list means a key clashed; nothing was marked taken, so the next d needs no
            // undo.
            if (slots.size() != buckets[bucket].size()) {
                continue;
            }
            for (std::size_t i = 0; i < slots.size(); ++i) {
                taken[slots[i]] = true;
                result.slots[buckets[bucket][i]] = slots[i];
            }
            result.displacements[bucket] = d;
            placed = true;
        }
        if (!placed) {
            return std::nullopt;
        }
    }
    return result;
}

}  // namespace

PerfectHash build_perfect_hash(const std::vector<std::string>& keys) {
    // Keeps try_seed from running with zero buckets and zero slots.
    if (keys.empty()) {
        return {};
    }
    for (std::uint64_t seed = 0; seed < seed_tries; ++seed) {
        if (auto hash = try_seed(keys, seed)) {
            return *std::move(hash);
        }
    }
    // Duplicate keys end here: they hash alike under every seed, so no displacement can part them.
    throw std::runtime_error("no perfect hash found for the asset keys");
}

}  // namespace nivra::embedder
