#include "entry_closes.h"

#include <variant>

#include <fmt/format.h>

#include "content/data/types.h"
#include "render_core/renders/render_error.h"

namespace nivra::nivra_render_markup::entry_closes {
namespace {

// Blocks whose end returns the parser to the state of the container around them, whatever is
// open there: lists and the table kinds. Other blocks return it to reading properties while
// the container has one open.
bool resets_to_container_state(std::uint16_t id) noexcept {
    return id == block_id::bullet || id == block_id::table || id == block_id::table_heading ||
           id == block_id::standalone_heading;
}

// The position from which the trailing terminators of a list entry's children are the ones
// its end puts back: the first trailing terminator that the parser, reading the markup, would
// meet in its list-entry state. The size of the list when there is none.
std::size_t implicit_close_start(const NodeList& children) {
    std::size_t trailing = children.size();
    while (trailing > 0 && holds_alternative<PropertyTerminator>(children[trailing - 1])) {
        --trailing;
    }
    if (trailing == children.size()) {
        return children.size();
    }
    // The parser reads an entry in its list-entry state, and in its property state after a
    // property opens; content elements, HTML blocks and nested lists and tables send it back.
    bool entry_state = true;
    std::size_t open = 0;
    for (std::size_t i = 0; i < children.size(); ++i) {
        const Node& node = children[i];
        if (const auto* property = get_if<Property>(&node)) {
            ++open;
            // An unknown element is placed without leaving the container's state.
            entry_state = holds_alternative<Box<InvalidElement>>(*property);
        } else if (const auto* content = get_if<Content>(&node)) {
            if (!holds_alternative<Text>(*content)) {
                entry_state = true;
            }
        } else if (const auto* container = get_if<Container>(&node)) {
            if (const auto* block = get_if<Box<Block>>(container)) {
                entry_state = resets_to_container_state((*block)->id) || open == 0;
            }
        } else if (holds_alternative<PropertyTerminator>(node)) {
            if (i >= trailing && entry_state) {
                return i;
            }
            if (open > 0) {
                --open;
            }
            entry_state = open == 0;
        }
    }
    return children.size();
}

std::optional<NodeList> rewrite(const NodeList& nodes, bool list_entry, std::size_t depth);

std::optional<Container> rewrite(const Container& container, std::size_t depth) {
    const bool list_entry = [&] {
        const auto* block = get_if<Box<Block>>(&container);
        return block != nullptr && (*block)->id == block_id::bullet_entry;
    }();
    std::optional<NodeList> children = rewrite(container.children(), list_entry, depth + 1);
    if (!children) {
        return std::nullopt;
    }
    return visit(
        [&](const auto& boxed) -> Container {
            auto copy = *boxed;
            copy.children = std::move(*children);
            return copy;
        },
        container);
}

std::optional<NodeList> rewrite(const NodeList& nodes, bool list_entry, std::size_t depth) {
    if (depth > renderer::max_nesting_depth) {
        throw RenderError(
            fmt::format("Nesting depth exceeds {} levels.", renderer::max_nesting_depth));
    }
    const std::size_t keep = list_entry ? implicit_close_start(nodes) : nodes.size();
    std::vector<std::optional<Container>> changed(nodes.size());
    bool any = keep < nodes.size();
    for (std::size_t i = 0; i < keep; ++i) {
        if (const auto* container = get_if<Container>(&nodes[i])) {
            changed[i] = rewrite(*container, depth);
            any = any || changed[i].has_value();
        }
    }
    if (!any) {
        return std::nullopt;
    }
    NodeList out;
    out.reserve(keep);
    for (std::size_t i = 0; i < keep; ++i) {
        if (changed[i]) {
            out.emplace_back(std::move(*changed[i]));
        } else {
            out.push_back(nodes[i]);
        }
    }
    return out;
}

}  // namespace

std::optional<NodeList> without_implicit_closes(const NodeList& nodes) {
    return rewrite(nodes, false, 0);
}

}  // namespace nivra::nivra_render_markup::entry_closes
