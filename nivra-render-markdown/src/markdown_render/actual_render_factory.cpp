/*
 * Walks the document depth first and appends its markdown to a single string. Each node list gets
 * its own Walker, which keeps the properties opened in that list, while one MarkdownState is
 * shared by reference through all levels. The factory functions read and change that state as they
 * build a renderer, so a renderer is built just when its element is reached, and a block's change
 * is undone by end_block after its end text.
 */
#include "render_markdown/markdown_render/actual_render_factory.h"

#include <variant>
#include <vector>

#include <fmt/format.h>

#include "markdown_state.h"
#include "render_core/renders/render_error.h"
#include "render_factory.h"
#include "shared/utils/overloaded.h"

namespace nivra::nivra_render_markdown {
namespace {

using markdown_render::MarkdownState;
using markdown_render::PropertyUse;

// The walker of one node list: the shared state and the properties opened in this list.
class Walker {
  public:
    // Each level of recursion passes through here, so this check bounds the stack. A depth equal
    // to the limit is still walked; one more throws before anything of that list is written.
    Walker(MarkdownState& state, std::size_t depth) : state_(state), depth_(depth) {
        if (depth_ > renderer::max_nesting_depth) {
            throw RenderError(
                fmt::format("Nesting depth exceeds {} levels.", renderer::max_nesting_depth));
        }
    }

    void walk(const NodeList& nodes, std::string& out) {
        const std::size_t count = nodes.size();
        for (std::size_t i = 0; i < count; ++i) {
            visit(Overloaded{
                      [&](const Container& container) {
                          // First and last are positions among all nodes of the list, so text
                          // beside a block also brings out its separators.
                          render_container(container, i == 0, i + 1 == count, out);
                      },
                      [&](const Content& content) {
                          markdown_render::content_renderer(content, state_).render(out);
                      },
                      [&](const LineProperty& property) {
                          // A tagline writes nothing and a heading's end writes nothing, so a
                          // line property needs no tracking up to its line break.
                          if (const auto* heading = get_if<Heading>(&property)) {
                              markdown_render::heading_renderer(heading->level, state_)
                                  .start(heading->level, out);
                          }
                      },
                      [&](const LineBreak& line_break) {
                          out += line_break.carriage_return ? "\r\n" : "\n";
                          // Only marks the new line. The prefix is written by the next element
                          // that takes the mark, since a block opening or closing in between may
                          // change it.
                          state_.line_start = true;
                      },
                      [&](const Property& property) {
                          if (const auto* element = get_if<Box<PropertyElement>>(&property)) {
                              markdown_render::property_renderer(**element, PropertyUse::start,
                                                                 state_)
                                  .start(**element, out);
                          }
                          // Invalid elements are pushed too, although they write nothing;
                          // otherwise their terminator would close the property around them.
                          open_properties_.push_back(&property);
                      },
                      [&](const PropertyTerminator&) {
                          if (open_properties_.empty()) {
                              return;
                          }
                          // Refers to the property in the tree, not to the slot in the vector, so
                          // it stays valid after the pop.
                          const Property& property = *open_properties_.back();
                          open_properties_.pop_back();
                          if (const auto* element = get_if<Box<PropertyElement>>(&property)) {
                              markdown_render::property_renderer(**element, PropertyUse::end,
                                                                 state_)
                                  .end(**element, out);
                          }
                      },
                  },
                  nodes[i]);
        }
    }

  private:
    void render_container(const Container& container, bool first, bool last, std::string& out) {
        visit(Overloaded{
                  [&](const Box<Document>& document) {
                      Walker(state_, depth_ + 1).walk(document->children, out);
                  },
                  [&](const Box<Section>& section) {
                      // A section writes no text of its own, but its first content counts as the
                      // start of a line and so takes the prefix.
                      state_.line_start = true;
                      Walker(state_, depth_ + 1).walk(section->children, out);
                  },
                  [&](const Box<Block>& block) {
                      // Building the renderer also enters the block in the state, so it is done
                      // once per block, before the separator and the children.
                      const RenderBlockWrap renderer =
                          markdown_render::block_renderer(*block, state_);
                      if (!first) {
                          renderer.separator_start(*block, out);
                      }
                      renderer.start(*block, out);
                      if (!block->children.empty()) {
                          Walker(state_, depth_ + 1).walk(block->children, out);
                      }
                      renderer.end(*block, out);
                      if (!last) {
                          renderer.separator_end(*block, out);
                      }
                      // Has to come after the children and the end text: the following siblings
                      // then see the quotes, lists, indents and tables as they were before the
                      // block.
                      markdown_render::end_block(*block, state_);
                  },
              },
              container);
    }

    MarkdownState& state_;
    std::size_t depth_;
    // Not owned: the pointers refer to nodes of the walked list. Those still open when the list
    // ends are dropped without their end text.
    std::vector<const Property*> open_properties_;
};

}  // namespace

std::string render_document(const Document& document) {
    MarkdownState state;
    std::string out;
    Walker(state, 0).walk(document.children, out);
    return out;
}

}  // namespace nivra::nivra_render_markdown
