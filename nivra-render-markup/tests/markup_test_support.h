#pragma once

// Documents for the writer tests and the three writers as one call each.

#include <string>
#include <utility>
#include <vector>

#include "content/data/types.h"
#include "tree.h"

namespace nivra::markup_test {

inline Document document(std::vector<Node> children) {
    Document document;
    document.name = "D";
    document.children = std::move(children);
    return document;
}

// One section holding the nodes.
inline Document in_section(std::vector<Node> nodes) {
    std::vector<Node> sections;
    sections.push_back(tree::section(0, std::move(nodes)));
    return document(std::move(sections));
}

inline Metadata metadata(std::vector<std::pair<std::string, std::string>> entries) {
    Metadata metadata;
    for (const auto& [key, value] : entries) {
        metadata.insert(key, value);
    }
    return metadata;
}

template <typename... Nodes>
std::vector<Node> nodes(Nodes&&... items) {
    std::vector<Node> list;
    (list.push_back(std::forward<Nodes>(items)), ...);
    return list;
}

}  // namespace nivra::markup_test
