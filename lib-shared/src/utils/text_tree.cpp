/*
 * Builds trees whose children are sorted by name regardless of case, and draws them with box
 * characters. Both ways of building from sets pass through node, which does the sorting, so print
 * can draw the children in stored order.
 */
#include "shared/utils/text_tree.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "shared/utils/strings.h"

namespace nivra {

namespace {

void render(const TextTree& node, const std::string& prefix, std::string_view connector,
            std::string_view continuation, std::string& out) {
    // Puts a line with a bar above each node that has children, except the root, whose connector
    // is empty.
    if (!connector.empty() && !node.children().empty()) {
        out += prefix;
        out += "│";
    }
    out += prefix;
    out += connector;
    out += node.name();
    const std::string child_prefix = prefix + std::string(continuation);
    const auto& children = node.children();
    for (std::size_t i = 0; i < children.size(); ++i) {
        const bool last = i + 1 == children.size();
        // Below a last child the bar is left out, since no sibling follows to be joined.
        render(children[i], child_prefix, last ? "└── " : "├── ", last ? "    " : "│   ", out);
    }
}

}  // namespace

TextTree TextTree::node(std::string name, std::vector<TextTree> children) {
    // Lower-case each name once rather than in every comparison.
    std::vector<std::pair<std::string, TextTree>> keyed;
    keyed.reserve(children.size());
    for (auto& child : children) {
        // The key must be taken before the child is moved away on the next line.
        std::string key = strings::to_lower(child.name_);
        keyed.emplace_back(std::move(key), std::move(child));
    }
    // Names that differ only in case compare equal and keep the order they came in.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    TextTree tree;
    tree.name_ = std::move(name);
    tree.children_.reserve(keyed.size());
    for (auto& entry : keyed) {
        tree.children_.push_back(std::move(entry.second));
    }
    return tree;
}

TextTree::TextTree(std::string name, const std::map<std::string, std::set<std::string>>& groups) {
    std::vector<TextTree> children;
    children.reserve(groups.size());
    for (const auto& [key, members] : groups) {
        // The map is in byte order, with "B" before "a", so node still has to sort.
        children.push_back(from_set(key, members));
    }
    *this = node(std::move(name), std::move(children));
}

TextTree TextTree::from_set(std::string name, const std::set<std::string>& members) {
    std::vector<TextTree> leaves;
    leaves.reserve(members.size());
    for (const auto& member : members) {
        leaves.push_back(node(member, {}));
    }
    return node(std::move(name), std::move(leaves));
}

std::string TextTree::print() const {
    std::string out;
    // The root's line break heads every prefix below it, so each later line begins with its own
    // break and none ends the text: "r" with child "a" gives "r", a break and "└── a".
    render(*this, "", "", "\n", out);
    return out;
}

}  // namespace nivra
