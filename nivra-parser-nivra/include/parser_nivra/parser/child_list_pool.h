#pragma once

// The children lists of the containers a parse has open. A container's list grows while it
// is open and is copied at its exact size when it closes; the grown list then goes back to
// the pool for the next container to open. So a parse allocates each list once, at its final
// size, instead of doubling it node by node, and the tree keeps no spare capacity.

#include <cstddef>
#include <iterator>
#include <utility>
#include <vector>

#include "content/data/types/node.h"

namespace nivra {

class ChildListPool {
  public:
    // Gives a container that has no children yet a list with room from earlier containers.
    void lend(Container& container) {
        NodeList& children = container.children();
        if (!spare_.empty() && children.empty()) {
            children = std::move(spare_.back());
            spare_.pop_back();
        }
    }

    // Replaces the container's children by an exact-size list holding them and keeps the
    // grown one.
    void settle(Container& container) {
        NodeList& children = container.children();
        if (children.capacity() == children.size()) {
            return;
        }
        NodeList exact;
        exact.reserve(children.size());
        std::move(children.begin(), children.end(), std::back_inserter(exact));
        children.clear();
        if (spare_.size() < kMaxSpare) {
            spare_.push_back(std::move(children));
        }
        children = std::move(exact);
    }

  private:
    // As many lists as containers are usually open at once; beyond that they are freed.
    static constexpr std::size_t kMaxSpare = 64;

    std::vector<NodeList> spare_;
};

}  // namespace nivra
