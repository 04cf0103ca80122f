#pragma once

// A table of slots addressed by index. A slot is empty or holds one value; indexes of slots
// emptied by `remove` are kept and handed out again newest first, so a caller that hands
// indexes out as ids sees a freed id come back before the table grows. `take` empties a slot
// without keeping its index: that index is never handed out again. The table never shrinks.

#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

namespace nivra {

template <typename T>
class ArenaTable {
  public:
    // The index the next `insert` will take: the most recently freed one, else the end.
    std::size_t next_index() const noexcept {
        return freed_.empty() ? slots_.size() : freed_.back();
    }

    std::size_t insert(T value) {
        if (freed_.empty()) {
            slots_.emplace_back(std::move(value));
            return slots_.size() - 1;
        }
        const std::size_t index = freed_.back();
        freed_.pop_back();
        slots_[index].emplace(std::move(value));
        return index;
    }

    // Empties an occupied slot and frees its index; an index past the end or an empty slot
    // changes nothing, so an index is never freed twice.
    std::optional<T> remove(std::size_t index) {
        std::optional<T> value = take(index);
        if (value) {
            freed_.push_back(index);
        }
        return value;
    }

    // Empties an occupied slot without freeing its index.
    std::optional<T> take(std::size_t index) {
        if (index >= slots_.size() || !slots_[index]) {
            return std::nullopt;
        }
        std::optional<T> value = std::move(slots_[index]);
        slots_[index].reset();
        return value;
    }

    // The value of an occupied slot; null for an empty slot or an index past the end.
    T* get(std::size_t index) noexcept {
        return index < slots_.size() && slots_[index] ? &*slots_[index] : nullptr;
    }
    const T* get(std::size_t index) const noexcept {
        return index < slots_.size() && slots_[index] ? &*slots_[index] : nullptr;
    }

    // Every slot, empty ones included, in index order.
    const std::vector<std::optional<T>>& slots() const noexcept { return slots_; }
    const std::vector<std::size_t>& freed() const noexcept { return freed_; }

  private:
    std::vector<std::optional<T>> slots_;
    std::vector<std::size_t> freed_;
};

}  // namespace nivra
