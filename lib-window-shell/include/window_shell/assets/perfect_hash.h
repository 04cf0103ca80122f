// The lookup scheme of the embedded asset table, shared by the embedder that builds the table
// and the table that answers lookups. A key's one hash picks a bucket; the bucket's
// displacement, mixed into the same hash, picks the key's slot (hash and displace, as in CHD).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace nivra::shell::assets {

// 64-bit FNV-1a, started from the seed mixed into the offset basis.
constexpr std::uint64_t key_hash(std::string_view key, std::uint64_t seed) {
    std::uint64_t hash = 0xcbf29ce484222325ULL ^ (seed * 0x9e3779b97f4a7c15ULL);
    for (const char c : key) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ULL;
    }
    return hash;
}

constexpr std::size_t bucket_of(std::uint64_t hash, std::size_t bucket_count) {
    return static_cast<std::size_t>((hash >> 32) % bucket_count);
}

// The splitmix64 finaliser spreads neighbouring displacements over the whole slot range.
constexpr std::size_t slot_of(std::uint64_t hash, std::uint32_t displacement,
                              std::size_t slot_count) {
    std::uint64_t z = hash + (std::uint64_t{displacement} + 1) * 0x9e3779b97f4a7c15ULL;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    z ^= z >> 31;
    return static_cast<std::size_t>(z % slot_count);
}

}  // namespace nivra::shell::assets
