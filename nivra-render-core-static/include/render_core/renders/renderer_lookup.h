#pragma once

// The table of element renderers of one output format: a renderer per block element
// identifier, per property element identifier and per kind of content. The formats of the
// system build their table once per process and share it between threads.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "render_core/renders/element_renderers.h"
#include "render_core/renders/image_locations.h"

namespace nivra {

struct RenderSet {
    // Every set of the system is named "Default".
    std::string name;
    // Position = block element identifier.
    std::vector<std::unique_ptr<BlockRenderer>> blocks;
    // Position = property element identifier.
    std::vector<std::unique_ptr<PropertyRenderer>> properties;
    std::unique_ptr<CheckRenderer> check;
    std::unique_ptr<DividerLineRenderer> divider_line;
    std::unique_ptr<HeadingRenderer> heading;
    std::unique_ptr<HtmlContentRenderer> html;
    std::unique_ptr<ImageRenderer> image;
    std::unique_ptr<InvalidPropertyRenderer> invalid_property;
    std::unique_ptr<LineBreakRenderer> line_break;
    std::unique_ptr<SectionRenderer> section;
    std::unique_ptr<TaglineRenderer> tagline;
    std::unique_ptr<TextContentRenderer> text;

    // The renderer of an identifier; a `RenderError` ("Block id 14 is out of range
    // (0 - 13).") when the set has none.
    const BlockRenderer& block(std::uint16_t id) const;
    const PropertyRenderer& property(std::uint16_t id) const;
};

// Which set a walk uses: the lookup itself, or an entry of its nested list.
struct LookupSelection {
    enum class Tag : std::uint8_t { Top = 0, Nested = 1 };

    Tag tag = Tag::Top;
    std::uint64_t index = 0;

    static constexpr LookupSelection top() noexcept { return {}; }
    static constexpr LookupSelection nested(std::uint64_t index) noexcept {
        return {Tag::Nested, index};
    }

    bool operator==(const LookupSelection&) const = default;
};

// A selection for the children of blocks with one element identifier.
struct SelectionEntry {
    LookupSelection selection;
    std::uint16_t block_id = 0;
};

// The set itself is the top lookup. Built once, never changed afterwards, so any number of
// walks on any threads may read it at once.
struct RendererLookup : RenderSet {
    std::vector<RenderSet> nested;
    // Position = block element identifier; identifiers past the end mean `Top`.
    std::vector<LookupSelection> selections;

    // The set a walk with this selection uses; a `RenderError` for a nested index past the
    // list.
    const RenderSet& active(LookupSelection selection) const;
    // The selection for the children of a block with this identifier.
    LookupSelection selection_for(std::uint16_t block_id) const noexcept;
};

// A shared lookup with what the walks of one document add to it.
struct DocumentLookup {
    std::shared_ptr<const RendererLookup> lookup;
    ImageLocations images;
};

namespace renderer_lookup {

// A set named "Default" with an empty slot for every block and property element identifier,
// for a factory to fill by identifier (`set.properties[property_id::badge] = …`); `build`
// refuses it while a slot is still empty.
RenderSet empty_set();

// Takes over the set, the nested sets and the entries. Without entries `selections` is
// empty; otherwise it reaches the largest identifier, `Top` everywhere but at the entries'
// identifiers, where a later entry replaces an earlier one. A set with an empty renderer
// slot is a programming error (`RenderError`).
RendererLookup build(RenderSet set, std::vector<RenderSet> nested,
                     std::vector<SelectionEntry> entries);

}  // namespace renderer_lookup

}  // namespace nivra
