#pragma once

// A printable tree of names, for debug dumps.

#include <map>
#include <set>
#include <string>
#include <vector>

namespace nivra {

class TextTree {
  public:
    // A root with one child per key, each holding one leaf per member of the key's set.
    TextTree(std::string name, const std::map<std::string, std::set<std::string>>& groups);
    // A node with one leaf per member of the set.
    static TextTree from_set(std::string name, const std::set<std::string>& members);

    const std::string& name() const noexcept { return name_; }
    // Sorted by their lower-cased names.
    const std::vector<TextTree>& children() const noexcept { return children_; }

    // One line per node with box-drawing connectors, without a final line break.
    std::string print() const;

  private:
    static TextTree node(std::string name, std::vector<TextTree> children);
    TextTree() = default;

    std::string name_;
    std::vector<TextTree> children_;
};

}  // namespace nivra
