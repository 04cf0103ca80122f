/*
 * Holds the checks and lookups that lead from numeric ids to renderers. build accepts a top set,
 * nested sets and per-block entries once no renderer slot is empty, and turns the entries into a
 * table indexed by block id. During rendering, selection_for reads that table and active turns the
 * selection into a set, whose block and property methods find the renderer. Ids and indexes out of
 * range raise a RenderError, except in selection_for, which falls back to the top set.
 */
#include "render_core/renders/renderer_lookup.h"

#include <algorithm>

#include <fmt/format.h>

#include "content/data/types/element_ids.h"
#include "render_core/renders/render_error.h"

namespace nivra {
namespace {

// The largest valid identifier of a list, for the out-of-range message (-1 for an empty
// list, which only a broken set has).
long long last_index(std::size_t size) {
    // The cast comes before the subtraction, since an unsigned 0 minus 1 would wrap to a huge
    // number.
    return static_cast<long long>(size) - 1;
}

void require(bool present, std::string_view name, std::string_view slot) {
    if (!present) {
        throw RenderError(fmt::format("Render set '{}' has no {} renderer.", name, slot));
    }
}

// Stops at the first empty slot, so the error names one missing renderer even when several are
// absent.
void check_complete(const RenderSet& set) {
    for (std::size_t id = 0; id < set.blocks.size(); ++id) {
        require(set.blocks[id] != nullptr, set.name, fmt::format("block {}", id));
    }
    for (std::size_t id = 0; id < set.properties.size(); ++id) {
        require(set.properties[id] != nullptr, set.name, fmt::format("property {}", id));
    }
    require(set.check != nullptr, set.name, "check");
    require(set.divider_line != nullptr, set.name, "divider line");
    require(set.heading != nullptr, set.name, "heading");
    require(set.html != nullptr, set.name, "html");
    require(set.image != nullptr, set.name, "image");
    require(set.invalid_property != nullptr, set.name, "invalid property");
    require(set.line_break != nullptr, set.name, "line break");
    require(set.section != nullptr, set.name, "section");
    require(set.tagline != nullptr, set.name, "tagline");
    require(set.text != nullptr, set.name, "text");
}

}  // namespace

const BlockRenderer& RenderSet::block(std::uint16_t id) const {
    // Ids count from 0: with 14 blocks, id 13 is the last valid one and 14 reports the range "0 -
    // 13".
    if (id >= blocks.size()) {
        throw RenderError(
            fmt::format("Block id {} is out of range (0 - {}).", id, last_index(blocks.size())));
    }
    return *blocks[id];
}

const PropertyRenderer& RenderSet::property(std::uint16_t id) const {
    if (id >= properties.size()) {
        throw RenderError(fmt::format("ElementProperty id {} is out of range (0 - {}).", id,
                                      last_index(properties.size())));
    }
    return *properties[id];
}

// The lookup is itself the top set, so Top returns this object; other selections index the nested
// sets. The reference lives as long as the lookup.
const RenderSet& RendererLookup::active(LookupSelection selection) const {
    if (selection.tag == LookupSelection::Tag::Top) {
        return *this;
    }
    if (selection.index >= nested.size()) {
        throw RenderError(fmt::format("Nested lookup index {} is out of range ({} nested lookups).",
                                      selection.index, nested.size()));
    }
    return nested[selection.index];
}

// Ids past the table's end are normal here: the table reaches just to the largest id with an
// entry.
LookupSelection RendererLookup::selection_for(std::uint16_t block_id) const noexcept {
    return block_id < selections.size() ? selections[block_id] : LookupSelection::top();
}

namespace renderer_lookup {

// The lists have their full length but the slots still have to be filled, or build rejects the
// set.
RenderSet empty_set() {
    RenderSet set;
    set.name = "Default";
    set.blocks.resize(block_id::count);
    set.properties.resize(property_id::count);
    return set;
}

RendererLookup build(RenderSet set, std::vector<RenderSet> nested,
                     std::vector<SelectionEntry> entries) {
    // The checks run before anything is moved, because they read the sets and their names.
    check_complete(set);
    for (const RenderSet& inner : nested) {
        check_complete(inner);
    }
    RendererLookup lookup;
    // Fills the base part of the lookup; the nested sets and selections are set separately below.
    static_cast<RenderSet&>(lookup) = std::move(set);
    lookup.nested = std::move(nested);
    if (!entries.empty()) {
        const auto largest = std::max_element(entries.begin(), entries.end(),
                                              [](const SelectionEntry& a, const SelectionEntry& b) {
                                                  return a.block_id < b.block_id;
                                              });
        // Entries for blocks 7 and 13 give 14 slots, of which the other twelve select the top set.
        lookup.selections.assign(std::size_t{largest->block_id} + 1, LookupSelection::top());
        for (const SelectionEntry& entry : entries) {
            // When two entries name the same block, the later one wins. A nested index is not
            // compared with the number of sets here; active does that on use.
            lookup.selections[entry.block_id] = entry.selection;
        }
    }
    return lookup;
}

}  // namespace renderer_lookup

}  // namespace nivra
