#pragma once

// The state that one plain-text render call shares between all its walks: the indentation of
// the open indent blocks, the counters of the open lists, and whether a new line has begun
// whose indentation is still to be written.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/data/types/block.h"
#include "content/data/types/bullet_style.h"
#include "content/render_objects/element_block_renderer.h"
#include "render_core/renders/element_fragment.h"
#include "render_core/renders/render_element.h"

namespace nivra::nivra_render_text::text_render {

// Indentation is counted in units of two blanks. A document's own numbers (an indent of -5 or
// of 2^63 - 1) are held to this range, so that no count turns into a huge repeat.
inline constexpr std::uint64_t max_indent_units = 64;

struct ListState {
    std::int64_t counter = 1;
    BulletStyle style = BulletStyle::Disc;

    // The marker of the next entry. The numbered and lettered styles use the counter and
    // then advance it, wrapping past the largest value.
    std::string marker();
};

struct TextRenderState {
    // Per open indent block: the total number of indentation units at that depth.
    std::vector<std::uint64_t> indent_counts;
    // Per open indent block: the indentation text at that depth.
    std::vector<std::string> indent_texts;
    // Per list that has started and not yet ended.
    std::vector<ListState> list_states;
    // A new line has begun without its indentation; the next list entry or indent block
    // writes it.
    bool line_start = false;

    // The bookkeeping after a block's renderer has ended.
    void end_block(const Block& block);
};

// Lettered list numbering: bijective, so 1 is "a", 26 "z" and 27 "aa". `first` is the
// letter of digit 1; `base` the number of letters. Nothing for a counter of 0 or below.
void append_letters(std::int64_t counter, char32_t first, std::uint32_t base, std::string& out);

// The renderer of one block: one that holds nothing of any block is built once per process
// and shared; one that holds the block's own text or the block itself is built for it.
class BlockRendererRef {
  public:
    explicit BlockRendererRef(const ElementBlockRenderer& shared) noexcept : renderer_(&shared) {}
    explicit BlockRendererRef(std::unique_ptr<ElementBlockRenderer> own) noexcept
        : owned_(std::move(own)), renderer_(owned_.get()) {}

    const ElementBlockRenderer* operator->() const noexcept { return renderer_; }

  private:
    std::unique_ptr<ElementBlockRenderer> owned_;
    const ElementBlockRenderer* renderer_;
};

// The renderer of a block, by its identifier. Building it may change the state: a list
// pushes its counter, an entry takes its marker, an indent pushes its depth.
BlockRendererRef block_renderer(TextRenderState& state, const Block& block);

// The template of quotes, cards and code boxes: a line feed before and after. Built once per
// process, on first use.
const BlockTemplate<HtmlFragment>& boxed_block_render();

}  // namespace nivra::nivra_render_text::text_render
