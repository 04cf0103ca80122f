/*
 * Answers which text a property encloses by reading the nodes forward once and slicing the
 * accumulated text. For property, a, property, b and two terminators, asking for the first reads
 * up to its terminator and gives ab; the second is then the slice b, with no more reading.
 */
#include "enclosed_texts.h"

#include <algorithm>
#include <cassert>

#include "nesting_limit.h"
#include "render_core/renders/render_error.h"

namespace nivra {

std::string_view EnclosedTexts::of(std::size_t position) {
    // Past everything read so far, no property asked about before is still unterminated, so
    // what was read is of no further use.
    if (position >= next_) {
        restart_at(position);
    }
    const auto found = std::ranges::lower_bound(properties_, position, {}, &Enclosing::position);
    assert(found != properties_.end() && found->position == position);
    const std::size_t index = static_cast<std::size_t>(found - properties_.begin());
    // Uses the index, not a reference, because read_next may grow the vector and move its
    // elements. A property that is never terminated runs to the end of the list.
    while (properties_[index].end == open && next_ < nodes_->size()) {
        read_next();
    }
    const Enclosing& property = properties_[index];
    const std::size_t end = property.end == open ? text_.size() : property.end;
    return std::string_view(text_).substr(property.begin, end - property.begin);
}

void EnclosedTexts::restart_at(std::size_t position) {
    text_.clear();
    properties_.clear();
    unterminated_.clear();
    next_ = position;
    read_next();
}

void EnclosedTexts::read_next() {
    const Node& node = (*nodes_)[next_];
    if (const auto* container = get_if<Container>(&node)) {
        nesting_limit::check(*container, renderer::max_nesting_depth);
        container->append_text(text_);
    } else if (const auto* content = get_if<Content>(&node)) {
        content->append_text(text_);
    } else if (holds_alternative<LineBreak>(node)) {
        text_ += '\n';
    } else if (holds_alternative<Property>(node)) {
        unterminated_.push_back(properties_.size());
        // Only the innermost open property is closed by a terminator; stray terminators are
        // skipped.
        properties_.push_back({next_, text_.size()});
    } else if (holds_alternative<PropertyTerminator>(node) && !unterminated_.empty()) {
        properties_[unterminated_.back()].end = text_.size();
        unterminated_.pop_back();
    }
    ++next_;
}

}  // namespace nivra
