#pragma once

// The nesting depth (0 to 5) of each section in a listing of a document's sections, which the
// document page uses to indent its contents, headings and search results.

#include <cstdint>
#include <optional>
#include <vector>

namespace nivra {

// One top-level section of a document's section hierarchy.
struct SectionEntry {
    std::optional<std::uint64_t> parent;
    std::uint64_t id = 0;
    std::uint8_t level = 0;

    bool operator==(const SectionEntry&) const = default;
};

struct SectionDepth {
    // The section's position in the document's list of sections.
    std::uint64_t position = 0;
    std::uint8_t depth = 0;

    bool operator==(const SectionDepth&) const = default;
};

// The sections listed so far that may still enclose the next one. Start a fresh walker for
// every listing.
struct SectionDepthWalker {
    std::vector<SectionEntry> stack;
};

namespace section_depths {

inline constexpr std::uint8_t max_depth = 5;

// The depth of the section at `position`, given in listing order. A position outside the
// list counts as a section without parent, of id 0 and level 0.
SectionDepth next(SectionDepthWalker& walker, const std::vector<SectionEntry>& sections,
                  std::uint64_t position);

// One depth per position, in the given order, from a fresh walker.
std::vector<SectionDepth> annotate(const std::vector<SectionEntry>& sections,
                                   const std::vector<std::uint64_t>& positions);

}  // namespace section_depths
}  // namespace nivra
