// Finds the seed and the displacement of every bucket so that each key lands in a slot of its
// own (a minimal perfect hash: as many slots as keys).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace nivra::embedder {

struct PerfectHash {
    std::uint64_t seed = 0;
    std::vector<std::uint32_t> displacements;
    // The slot of each key, in the order the keys were given.
    std::vector<std::size_t> slots;
};

PerfectHash build_perfect_hash(const std::vector<std::string>& keys);

}  // namespace nivra::embedder
