#pragma once

// The renderer interface and the walk that every lookup-driven output format shares: for
// each node the walk asks the active lookup for an element renderer and lets it append to
// one output string.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "content/data/types/node.h"
#include "render_core/renders/render_error.h"
#include "render_core/renders/renderer_lookup.h"

namespace nivra {

// What callers hold, as `std::unique_ptr<Renderer>`: the core, or a layer around another
// renderer. Operations throw `RenderError` only for a broken invariant.
class Renderer {
  public:
    virtual ~Renderer() = default;

    // The document's children walked into a new text; nothing is written for the document.
    virtual std::string render(const Document& document) const = 0;
    virtual std::string render_all(const NodeList& nodes) const = 0;
    virtual void render_all_to(const NodeList& nodes, std::string& out) const = 0;
    // One text per container node of the list, in order, each rendered on its own (neither
    // first nor last, so without separators); other nodes give no entry.
    virtual std::vector<std::string> render_children(const NodeList& nodes) const = 0;
    virtual std::string render_container(const Container& container) const = 0;
    virtual void render_container_to(const Container& container, std::string& out) const = 0;
};

// The state of one walk of one node list: the shared lookup, where the call's images point,
// and what the walk has opened.
class RenderState {
  public:
    explicit RenderState(const RendererLookup& lookup,
                         const ImageLocations& images = ImageLocations::as_they_are(),
                         LookupSelection selection = LookupSelection::top()) noexcept
        : lookup_(&lookup), images_(&images), selection_(selection) {}

    const RendererLookup& lookup() const noexcept { return *lookup_; }
    LookupSelection selection() const noexcept { return selection_; }

    // Walks the list, appending to `out`. Properties still open at the end are not ended; a
    // pending heading or tagline is.
    void render_elements(const NodeList& nodes, std::string& out);
    // Renders one container; the flags say whether a separator goes before and after it.
    void render_container(const Container& container, std::string& out, bool not_first,
                          bool not_last);

  private:
    RenderState(const RendererLookup& lookup, const ImageLocations& images,
                LookupSelection selection, std::size_t depth) noexcept
        : lookup_(&lookup), images_(&images), selection_(selection), depth_(depth) {}

    // A fresh state for the children of a container one level further in.
    RenderState nested(LookupSelection selection) const;
    void end_line_property(const RenderSet& active, std::string& out);

    const RendererLookup* lookup_;
    const ImageLocations* images_;
    LookupSelection selection_;
    // Property elements and invalid elements started and not yet ended.
    std::vector<const Property*> open_properties_;
    const LineProperty* pending_line_property_ = nullptr;
    std::size_t depth_ = 0;
};

namespace renderer {

// The plain text that the property just before `start` encloses: texts, containers' plain
// text and a line feed per line break, up to the terminator that closes the property (nested
// properties count) or the end of the list. Empty when `start` lies past the list.
std::string collect_property_text(const NodeList& nodes, std::size_t start);

}  // namespace renderer

// The core renderer: a lookup, built once, that every operation walks with a fresh state.
class RendererCore final : public Renderer {
  public:
    // Takes the lookup over; images are written where their locations say.
    explicit RendererCore(RendererLookup lookup)
        : lookup_{std::make_shared<const RendererLookup>(std::move(lookup)), {}} {}
    // Shares the lookup; the document's rules place the images.
    explicit RendererCore(DocumentLookup lookup) : lookup_(std::move(lookup)) {}

    const RendererLookup& lookup() const noexcept { return *lookup_.lookup; }

    std::string render(const Document& document) const override;
    std::string render_all(const NodeList& nodes) const override;
    void render_all_to(const NodeList& nodes, std::string& out) const override;
    std::vector<std::string> render_children(const NodeList& nodes) const override;
    std::string render_container(const Container& container) const override;
    void render_container_to(const Container& container, std::string& out) const override;

  private:
    RenderState fresh_state() const noexcept {
        return RenderState(*lookup_.lookup, lookup_.images);
    }

    DocumentLookup lookup_;
};

}  // namespace nivra
