/*
 * Walks a document tree and appends its plain text to a single string. A walker handles one node
 * list and starts another for the children of each container; they share the line-start flag, the
 * indentation stack and the list stack, while open properties and a pending tag line belong to a
 * single list. For a block the order is fixed: build its renderer, which updates the shared state,
 * then write its start, its children and its end, and finally let the state undo what the block
 * added. The outline of section titles takes a separate, flat path over the top-level nodes.
 */
#include "render_text/text_render/actual_render_factory.h"

#include <variant>

#include <fmt/format.h>

#include "content/data/types.h"
#include "content/render_objects/output_size.h"
#include "render_core/renders/render_element.h"
#include "render_core/renders/render_error.h"
#include "shared/utils/overloaded.h"
#include "shared/utils/strings.h"
#include "text_render_state.h"
#include "text_renderers.h"

namespace nivra::nivra_render_text {
namespace text_render {
namespace {

// These tags appear literally in the plain text around a tag line, the opening one at its start
// and the closing one before its line feed.
constexpr std::string_view kTaglineOpen = "<span class=\"tagline\">";
constexpr std::string_view kTaglineClose = "</span>";

// One instance serves all properties and all calls, created on first use.
const PropertyRenderer& noop_property() {
    static const RenderNoopProperty renderer;
    return renderer;
}

// The walk of one node list. Every list gets its own walker (nothing open, nothing pending);
// all walkers of one render call share the state.
class TextWalker {
  public:
    // The root list has depth 0 and each nested list one more; a depth equal to the limit is still
    // accepted. The check runs before the list is walked, so recursion stops before it can use up
    // the call stack.
    TextWalker(TextRenderState& state, std::size_t depth) : state_(state), depth_(depth) {
        if (depth_ > renderer::max_nesting_depth) {
            throw RenderError(
                fmt::format("Nesting depth exceeds {} levels.", renderer::max_nesting_depth));
        }
    }

    void render_elements(const NodeList& nodes, std::string& out) {
        const std::size_t count = nodes.size();
        for (std::size_t i = 0; i < count; ++i) {
            visit(Overloaded{
                      [&](const Container& container) {
                          // The two flags tell whether a sibling of whatever kind stands before
                          // and after, not whether that sibling is a block. For three nodes, the
                          // middle one gets true for both.
                          render_container(container, i != 0, i + 1 < count, out);
                      },
                      [&](const Content& content) { render_content(content, out); },
                      [&](const LineProperty& property) { start_line(property, out); },
                      [&](const LineBreak& line_break) { end_line(line_break, out); },
                      [&](const Property& property) { open(property, out); },
                      [&](const PropertyTerminator&) { close(out); },
                  },
                  nodes[i]);
        }
        // A list may end without a line break, so a tag line still open is closed here. Properties
        // left open write nothing at this point and are forgotten along with the walker.
        end_line_property(out);
    }

  private:
    // At most one heading or tag line waits for its end, since a line holds one of them.
    enum class Pending : unsigned char { None, Heading, Tagline };

    void render_container(const Container& container, bool not_first, bool not_last,
                          std::string& out) {
        visit(Overloaded{
                  [&](const Box<Document>& document) {
                      TextWalker(state_, depth_ + 1).render_elements(document->children, out);
                  },
                  [&](const Box<Section>& section) {
                      // Must be set before the children are walked, so that a bullet entry or
                      // indent standing first in the section writes its full indentation itself.
                      state_.line_start = true;
                      TextWalker(state_, depth_ + 1).render_elements(section->children, out);
                      // RenderActualSection: sections are joined by a line feed.
                      if (not_last) {
                          out += '\n';
                      }
                  },
                  [&](const Box<Block>& block) {
                      // Call this once per block: it changes the shared state, and for a numbered
                      // list entry it also moves the counter on. The separators and the start then
                      // use the text fixed at this moment.
                      const auto renderer = block_renderer(state_, *block);
                      if (not_first) {
                          renderer->separator_start(out);
                      }
                      renderer->start(out);
                      // A block without children starts no walker, so it does not count towards
                      // the nesting limit.
                      if (!block->children.empty()) {
                          TextWalker(state_, depth_ + 1).render_elements(block->children, out);
                      }
                      renderer->end(out);
                      if (not_last) {
                          renderer->separator_end(out);
                      }
                      // Has to come after the children and the end, which still need this block's
                      // list or indentation. Leaving it out would let them carry over to the
                      // blocks that follow.
                      state_.end_block(*block);
                  },
              },
              container);
    }

    void render_content(const Content& content, std::string& out) {
        // Cleared for every kind of content, even when nothing is written, as for an empty text or
        // an image without a location.
        state_.line_start = false;
        visit(Overloaded{
                  [&](const Check& check) { out += check.checked ? "[x]" : "[ ]"; },
                  [&](const DividerLine&) { out.append(40, '-'); },
                  [&](const Html& html) { out += html.text; },
                  [&](const Box<Image>& image) {
                      if (const auto location = image->source.location()) {
                          out += "[image: ";
                          out += *location;
                          out += ']';
                      }
                  },
                  [&](const Text& text) { out += text.text; },
              },
              content);
    }

    void start_line(const LineProperty& property, std::string& out) {
        if (const auto* heading = get_if<Heading>(&property)) {
            state_.line_start = false;
            RenderActualHeading{heading->level}.start(out);
            pending_ = Pending::Heading;
        } else {
            // The line-start flag is left alone here, unlike for a heading; the content that
            // follows clears it.
            out += kTaglineOpen;
            pending_ = Pending::Tagline;
        }
    }

    void end_line_property(std::string& out) {
        if (pending_ == Pending::Tagline) {
            out += kTaglineClose;
        } else if (pending_ == Pending::Heading) {
            state_.line_start = false;
        }
        // The reset makes a second call harmless: a list that ends in a line break comes here
        // twice, yet the closing tag is written once.
        pending_ = Pending::None;
    }

    void end_line(const LineBreak& line_break, std::string& out) {
        // Comes before the line feed so that the closing tag stays on the line it belongs to.
        end_line_property(out);
        // The indentation of the new line is written just below, so the flag must be false;
        // otherwise a bullet entry at this place would write the same blanks again.
        state_.line_start = false;
        if (line_break.carriage_return) {
            out += '\r';
        }
        out += '\n';
        if (!state_.indent_texts.empty()) {
            // The last entry alone is enough because each one already includes the levels outside
            // it. Inside indents of 1 and 2 units it is six blanks, not four.
            out += state_.indent_texts.back();
        }
    }

    void open(const Property& property, std::string& out) {
        if (const auto* element = get_if<Box<PropertyElement>>(&property)) {
            state_.line_start = false;
            // The no-op renderer ignores the enclosed text, so it is not collected: on
            // nested elements that take their content, collecting would cost quadratic time.
            if ((*element)->needs_content) {
                noop_property().start_with_content(**element, {}, out);
            } else {
                noop_property().start(**element, out);
            }
        }
        // Elements that are not a PropertyElement are recorded too, so that each terminator meets
        // the property it closes. The pointer stays valid because the tree is not changed during
        // the walk.
        open_properties_.push_back(&property);
    }

    void close(std::string& out) {
        // A terminator with nothing open in this list is ignored. That includes one in a nested
        // block, since a property opened outside it is not visible here.
        if (open_properties_.empty()) {
            return;
        }
        // Refers to the node in the tree and not to the stack entry, so it outlives the removal on
        // the next step.
        const Property& property = *open_properties_.back();
        open_properties_.pop_back();
        if (const auto* element = get_if<Box<PropertyElement>>(&property)) {
            state_.line_start = false;
            noop_property().end(**element, out);
        }
    }

    TextRenderState& state_;
    std::size_t depth_;
    // Does not own the properties; innermost last.
    std::vector<const Property*> open_properties_;
    Pending pending_ = Pending::None;
};

}  // namespace

std::string render_children(const NodeList& nodes) {
    std::string out;
    // The hint affects only how often the string grows, not its content.
    out.reserve(render_objects::output_size_hint(nodes));
    TextRenderState state;
    TextWalker(state, 0).render_elements(nodes, out);
    return out;
}

std::optional<std::string> section_title_line(const Node& node) {
    const auto* container = get_if<Container>(&node);
    if (container == nullptr) {
        return std::nullopt;
    }
    const auto* section = get_if<Box<Section>>(container);
    if (section == nullptr || !(*section)->name) {
        return std::nullopt;
    }
    // The level gives the number of tabs: a section of level 2 named " Setup " yields two tabs and
    // "Setup". A name of blanks alone still gives a line, holding just the tabs.
    std::string line(static_cast<std::size_t>((*section)->level), '\t');
    line += strings::trim(*(*section)->name);
    return line;
}

}  // namespace text_render

std::string render_document(const Document& document) {
    // Only the children are passed on, so the document's metadata does not appear in the text.
    return text_render::render_children(document.children);
}

std::string render_section_titles(const Document& document) {
    std::string out;
    // An empty result cannot stand in for this flag: a first section of level 0 with a blank name
    // gives an empty line, and its line feed would be lost.
    bool first = true;
    for (const Node& node : document.children) {
        if (const auto line = text_render::section_title_line(node)) {
            if (!first) {
                out += '\n';
            }
            first = false;
            out += *line;
        }
    }
    return out;
}

}  // namespace nivra::nivra_render_text
