/*
 * Turns a tree of content nodes into text by walking node lists and handing nodes to the renderers
 * of the active set. The RendererCore entry points start from a fresh state and append to one
 * output string. Containers recurse through render_container, where nested makes a new state one
 * level deeper, while render_elements keeps the open properties and the pending heading or tagline
 * of its own list. Those two pieces of state are why a walk must go strictly from front to back.
 * collect_property_text stands apart and gathers the plain text a property encloses.
 */
#include "render_core/renders/renderer.h"

#include "enclosed_texts.h"
#include "nesting_limit.h"
#include "shared/utils/overloaded.h"

namespace nivra {
namespace {

// Content needs none of the walk's state, so this is a free function. The renderers are
// dereferenced without a null check; renderer_lookup::build refuses a set with an empty slot.
void render_content(const RenderSet& active, const ImageLocations& images, const Content& content,
                    std::string& out) {
    visit(Overloaded{
              [&](const Check& check) { active.check->render(check.checked, out); },
              [&](const DividerLine&) { active.divider_line->render(out); },
              [&](const Html& html) { active.html->render(html.text, out); },
              [&](const Box<Image>& image) { active.image->render(image->source, images, out); },
              [&](const Text& text) { active.text->render(text.text, out); },
          },
          content);
}

}  // namespace

// The child shares the lookup and the image locations but is not given this state's open
// properties or pending line property, so a terminator inside a container cannot close a property
// opened outside it.
RenderState RenderState::nested(LookupSelection selection) const {
    // A state already at the limit refuses to make a child, which bounds the recursion between
    // render_elements and render_container.
    if (depth_ >= renderer::max_nesting_depth) {
        nesting_limit::throw_too_deep();
    }
    return RenderState(*lookup_, *images_, selection, depth_ + 1);
}

// Writes the end of the heading or tagline in progress. Does nothing when none is pending, so it
// may be called at a line break and at the end of a list alike.
void RenderState::end_line_property(const RenderSet& active, std::string& out) {
    if (pending_line_property_ == nullptr) {
        return;
    }
    if (const auto* heading = get_if<Heading>(pending_line_property_)) {
        active.heading->end(heading->level, out);
    } else {
        active.tagline->end(out);
    }
    // Cleared so that the next line break does not write the same end again.
    pending_line_property_ = nullptr;
}

void RenderState::render_elements(const NodeList& nodes, std::string& out) {
    // The selection is fixed for this list, so the set is looked up once and an invalid nested
    // index throws before any node is written.
    const RenderSet& active = lookup_->active(selection_);
    const std::size_t count = nodes.size();
    // Serves the enclosed text of properties by their position in this list. It expects positions
    // in increasing order, which the loop gives because i only grows.
    EnclosedTexts enclosed(nodes);
    for (std::size_t i = 0; i < count; ++i) {
        const Node& node = nodes[i];
        visit(Overloaded{
                  [&](const Container& container) {
                      // Separators depend on the position among all nodes, not just among
                      // containers: of three nodes the middle one gets both, the first only the
                      // one behind it, and a lone node none.
                      render_container(container, out, i != 0, i + 1 < count);
                  },
                  [&](const Content& content) { render_content(active, *images_, content, out); },
                  [&](const LineProperty& property) {
                      // A line property still pending is replaced without its end.
                      if (const auto* heading = get_if<Heading>(&property)) {
                          active.heading->start(heading->level, out);
                      } else {
                          active.tagline->start(out);
                      }
                      // Points into the node list, so the list must stay in place until the line
                      // has ended.
                      pending_line_property_ = &property;
                  },
                  [&](const LineBreak& line_break) {
                      // The end must come before the line break, giving "</h1>" and then the
                      // newline.
                      end_line_property(active, out);
                      active.line_break->render(line_break.carriage_return, out);
                  },
                  [&](const Property& property) {
                      if (const auto* element = get_if<Box<PropertyElement>>(&property)) {
                          const PropertyRenderer& renderer = active.property((*element)->id);
                          // Text is collected just for a renderer that reads it. A property that
                          // needs content but whose renderer ignores it gets an empty text, which
                          // spares the walk over its enclosed nodes.
                          if ((*element)->needs_content && renderer.reads_content()) {
                              renderer.start_with_content(**element, enclosed.of(i), out);
                          } else if ((*element)->needs_content) {
                              renderer.start_with_content(**element, {}, out);
                          } else {
                              renderer.start(**element, out);
                          }
                      } else {
                          active.invalid_property->start(*get<Box<InvalidElement>>(property), out);
                      }
                      // Invalid properties are pushed too, so that their terminator pairs with
                      // them and not with the property around them.
                      open_properties_.push_back(&property);
                  },
                  [&](const PropertyTerminator&) {
                      // A terminator without an open property writes nothing.
                      if (open_properties_.empty()) {
                          return;
                      }
                      // Terminators carry no id, so the property opened last is the one closed.
                      const Property& property = *open_properties_.back();
                      open_properties_.pop_back();
                      if (const auto* element = get_if<Box<PropertyElement>>(&property)) {
                          active.property((*element)->id).end(**element, out);
                      } else {
                          active.invalid_property->end(*get<Box<InvalidElement>>(property), out);
                      }
                  },
              },
              node);
    }
    // A heading or tagline on the last line has no line break after it and is ended here.
    end_line_property(active, out);
}

// Writes a container with its frame, its separators and its children. A document has no frame of
// its own; a section keeps the current selection for its children, while a block may switch it.
void RenderState::render_container(const Container& container, std::string& out, bool not_first,
                                   bool not_last) {
    visit(
        Overloaded{
            [&](const Box<Document>& document) {
                nested(selection_).render_elements(document->children, out);
            },
            [&](const Box<Section>& section) {
                const SectionRenderer& renderer = *lookup_->active(selection_).section;
                if (not_first) {
                    renderer.separator_start(*section, out);
                }
                renderer.start(*section, out);
                nested(selection_).render_elements(section->children, out);
                renderer.end(*section, out);
                if (not_last) {
                    renderer.separator_end(*section, out);
                }
            },
            [&](const Box<Block>& block) {
                const BlockRenderer& renderer = lookup_->active(selection_).block(block->id);
                if (not_first) {
                    renderer.separator_start(*block, out);
                }
                renderer.start(*block, out);
                // An empty block makes no nested state, so it can still be written at the depth
                // limit.
                if (!block->children.empty()) {
                    // The block's own frame comes from the current set, its children from the set
                    // chosen for its id. A block without a selection entry sends its children back
                    // to the top set, even from inside a nested one.
                    nested(lookup_->selection_for(block->id)).render_elements(block->children, out);
                }
                renderer.end(*block, out);
                if (not_last) {
                    renderer.separator_end(*block, out);
                }
            },
        },
        container);
}

namespace renderer {

// Gathers plain text from start, the position after a property, up to that property's terminator
// or the end of the list. For the nodes a, property, b, terminator, c, terminator, d the result is
// "abc": the inner pair moves depth to 1 and back, and the second terminator meets depth 0. Line
// properties add nothing.
std::string collect_property_text(const NodeList& nodes, std::size_t start) {
    std::string text;
    std::size_t depth = 0;
    for (std::size_t i = start; i < nodes.size(); ++i) {
        const Node& node = nodes[i];
        if (const auto* container = get_if<Container>(&node)) {
            // The depth is checked before append_text goes into the container; too deep a tree
            // throws here.
            nesting_limit::check(*container, max_nesting_depth);
            container->append_text(text);
        } else if (const auto* content = get_if<Content>(&node)) {
            content->append_text(text);
        } else if (holds_alternative<LineBreak>(node)) {
            // One line feed, whether or not the line break carries a carriage return.
            text += '\n';
        } else if (holds_alternative<Property>(node)) {
            ++depth;
        } else if (holds_alternative<PropertyTerminator>(node)) {
            if (depth == 0) {
                break;
            }
            --depth;
        }
    }
    return text;
}

}  // namespace renderer

std::string RendererCore::render(const Document& document) const {
    std::string out;
    fresh_state().render_elements(document.children, out);
    return out;
}

std::string RendererCore::render_all(const NodeList& nodes) const {
    std::string out;
    fresh_state().render_elements(nodes, out);
    return out;
}

// Appends to out and leaves what it already holds.
void RendererCore::render_all_to(const NodeList& nodes, std::string& out) const {
    fresh_state().render_elements(nodes, out);
}

// Gives one text for each container among the nodes. Other nodes are skipped, so the result can be
// shorter than the input and its positions need not match.
std::vector<std::string> RendererCore::render_children(const NodeList& nodes) const {
    std::vector<std::string> texts;
    // Each section is written into one reused buffer and copied out at its exact size: one
    // allocation per section instead of a string that doubles its way up.
    std::string buffer;
    for (const Node& node : nodes) {
        if (const auto* container = get_if<Container>(&node)) {
            buffer.clear();
            // A fresh state keeps the containers independent, and the two false flags leave out
            // the separators.
            fresh_state().render_container(*container, buffer, false, false);
            texts.emplace_back(buffer);
        }
    }
    return texts;
}

// The container is written as if it stood alone, without separators, since its neighbours are not
// known here.
std::string RendererCore::render_container(const Container& container) const {
    std::string out;
    fresh_state().render_container(container, out, false, false);
    return out;
}

void RendererCore::render_container_to(const Container& container, std::string& out) const {
    fresh_state().render_container(container, out, false, false);
}

}  // namespace nivra
