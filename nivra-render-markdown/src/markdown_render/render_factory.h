#pragma once

// Builds the renderer of each element from the walk's state. Building takes the line start
// where the element's first text begins a line, and for blocks makes the block's change to
// the state, which `end_block` undoes.

#include <cstdint>

#include "content/data/types.h"
#include "markdown_state.h"
#include "render_markdown/markdown_render/render_wraps.h"

namespace nivra::markdown_render {

RenderBlockWrap block_renderer(const Block& block, MarkdownState& state);
void end_block(const Block& block, MarkdownState& state);

// The renderer of a property's start (its start text after the line prefix when it takes a
// set line start) or of its end (which takes the line start too, but writes no prefix).
enum class PropertyUse { start, end };
RenderPropertyWrap property_renderer(const PropertyElement& element, PropertyUse use,
                                     MarkdownState& state);

RenderFixedText content_renderer(const Content& content, MarkdownState& state);
RenderHeadingText heading_renderer(std::uint8_t level, MarkdownState& state);

}  // namespace nivra::markdown_render
