/*
 * Renders the markup around one block from a template. The four writing methods each pass one
 * fragment list of the template to write_fragments together with the block's attributes, and fmt
 * appends a debug form of both. The methods dereference block_ and render_ directly, so both must
 * point to live objects for as long as the renderer is used.
 */
#include "content/render_objects/wrapped_element_block.h"

#include <string_view>
#include <vector>

namespace nivra {
namespace {

void write_debug_list(std::string& out, std::string_view name,
                      const std::vector<HtmlFragment>& fragments) {
    out += name;
    out += ": [";
    bool first = true;
    for (const HtmlFragment& piece : fragments) {
        if (!first) {
            out += ", ";
        }
        first = false;
        write_debug(out, piece);
    }
    out += ']';
}

}  // namespace

std::unique_ptr<ElementBlockRenderer> WrappedElementBlock::create(
    const Block& block, const BlockTemplate<HtmlFragment>& render) {
    return std::make_unique<WrappedElementBlock>(block, render);
}

void WrappedElementBlock::fmt(std::string& out) const {
    out += "WrappedElementBlock { block: ";
    write_debug(out, *block_);
    out += ", render: RenderElementBlock { ";
    write_debug_list(out, "start", render_->start);
    // The comma between fields travels inside the name, so write_debug_list needs no notion of its
    // position. A list without fragments prints as "end: []".
    write_debug_list(out, ", end", render_->end);
    write_debug_list(out, ", separator_start", render_->separator_start);
    write_debug_list(out, ", separator_end", render_->separator_end);
    out += " } }";
}

void WrappedElementBlock::start(std::string& out) const {
    write_fragments(render_->start, block_->attributes, out);
}

void WrappedElementBlock::end(std::string& out) const {
    write_fragments(render_->end, block_->attributes, out);
}

void WrappedElementBlock::separator_start(std::string& out) const {
    write_fragments(render_->separator_start, block_->attributes, out);
}

void WrappedElementBlock::separator_end(std::string& out) const {
    write_fragments(render_->separator_end, block_->attributes, out);
}

}  // namespace nivra
