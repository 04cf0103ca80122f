/*
 * Estimates how many bytes the output for a node tree will need: eight for each node plus the byte
 * length of each text and HTML piece. Child lists wait on an explicit stack instead of in
 * recursive calls, so deep nesting uses heap memory, not call stack.
 */
#include "content/render_objects/output_size.h"

#include <variant>

#include "content/data/types.h"

namespace nivra::render_objects {

std::size_t output_size_hint(const NodeList& nodes) {
    constexpr std::size_t per_node = 8;
    std::size_t size = 0;
    std::vector<const NodeList*> pending{&nodes};
    while (!pending.empty()) {
        const NodeList& list = *pending.back();
        pending.pop_back();
        // Text "ab" beside a container holding text "c" gives 2 * 8 + 2 for the outer list and 8 +
        // 1 for the inner one, 27 in all.
        size += list.size() * per_node;
        for (const Node& node : list) {
            if (const auto* container = get_if<Container>(&node)) {
                pending.push_back(&container->children());
            } else if (const auto* content = get_if<Content>(&node)) {
                if (const auto* text = get_if<Text>(content)) {
                    size += text->text.size();
                } else if (const auto* html = get_if<Html>(content)) {
                    size += html->text.size();
                }
            }
        }
    }
    return size;
}

}  // namespace nivra::render_objects
