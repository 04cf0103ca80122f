/*
 * Implements the renderers that are driven by fragment templates, for blocks and for properties,
 * along with the ones that write nothing. A template is a set of fragment lists, and each stage of
 * an element writes its own list with that element's attributes. Properties can also be started
 * with their enclosed text, and they record at construction whether their template has a use for
 * it.
 */
#include "render_core/renders/render_element.h"

#include <algorithm>
#include <variant>

#include "content/data/types/node.h"

namespace nivra {
namespace {

// An empty list prints as end: [], and the later names are passed with a leading comma, which is
// how the callers separate the lists.
template <typename Fragment>
void write_debug_list(std::string& out, std::string_view name,
                      const std::vector<Fragment>& fragments) {
    out += name;
    out += ": [";
    bool first = true;
    for (const Fragment& piece : fragments) {
        if (!first) {
            out += ", ";
        }
        first = false;
        write_debug(out, piece);
    }
    out += ']';
}

class NoopInvalidProperty final : public InvalidPropertyRenderer {
  public:
    void start(const InvalidElement&, std::string&) const override {}
    void end(const InvalidElement&, std::string&) const override {}
};

}  // namespace

template <typename Fragment>
void BasicRenderElementBlock<Fragment>::fmt(std::string& out) const {
    out += "RenderElementBlock { ";
    write_debug_list(out, "start", fragments_.start);
    write_debug_list(out, ", end", fragments_.end);
    write_debug_list(out, ", separator_start", fragments_.separator_start);
    write_debug_list(out, ", separator_end", fragments_.separator_end);
    out += " }";
}

template <typename Fragment>
void BasicRenderElementBlock<Fragment>::start(const Block& block, std::string& out) const {
    write_fragments(fragments_.start, block.attributes, out);
}

template <typename Fragment>
void BasicRenderElementBlock<Fragment>::end(const Block& block, std::string& out) const {
    write_fragments(fragments_.end, block.attributes, out);
}

template <typename Fragment>
void BasicRenderElementBlock<Fragment>::separator_start(const Block& block,
                                                        std::string& out) const {
    write_fragments(fragments_.separator_start, block.attributes, out);
}

template <typename Fragment>
void BasicRenderElementBlock<Fragment>::separator_end(const Block& block, std::string& out) const {
    write_fragments(fragments_.separator_end, block.attributes, out);
}

// The member definitions live in this source file, so other files can link only against the
// fragment types instantiated here; another type needs its own line.
template class BasicRenderElementBlock<ElementFragment>;
template class BasicRenderElementBlock<HtmlFragment>;

// The scan reads the member, not the parameter, which has been moved from by then. Members are
// initialised in declaration order, so fragments_ must stay declared before reads_content_. Only
// the start list matters, because end never receives content.
RenderElementProperty::RenderElementProperty(PropertyTemplate fragments)
    : fragments_(std::move(fragments)),
      reads_content_(std::ranges::any_of(fragments_.start, [](const ElementFragment& piece) {
          return std::holds_alternative<fragment::AttributeOrContent>(piece);
      })) {}

std::unique_ptr<PropertyRenderer> RenderElementProperty::boxed(PropertyTemplate fragments) {
    return std::make_unique<RenderElementProperty>(std::move(fragments));
}

void RenderElementProperty::fmt(std::string& out) const {
    out += "RenderElementProperty { ";
    write_debug_list(out, "start", fragments_.start);
    write_debug_list(out, ", end", fragments_.end);
    out += " }";
}

void RenderElementProperty::start(const PropertyElement& element, std::string& out) const {
    write_fragments(fragments_.start, element.attributes, out);
}

// Content reaches only the AttributeOrContent pieces; the others still take their values from the
// attributes.
void RenderElementProperty::start_with_content(const PropertyElement& element,
                                               std::string_view content, std::string& out) const {
    for (const ElementFragment& piece : fragments_.start) {
        piece.write_with_content(element.attributes, content, out);
    }
}

void RenderElementProperty::end(const PropertyElement& element, std::string& out) const {
    write_fragments(fragments_.end, element.attributes, out);
}

std::unique_ptr<PropertyRenderer> RenderNoopProperty::new_core() {
    return std::make_unique<RenderNoopProperty>();
}

void RenderNoopProperty::fmt(std::string& out) const {
    out += "RenderNoopProperty";
}

// Writes nothing around an invalid property, neither at its start nor at its end.
std::unique_ptr<InvalidPropertyRenderer> default_invalid_property_renderer() {
    return std::make_unique<NoopInvalidProperty>();
}

}  // namespace nivra
