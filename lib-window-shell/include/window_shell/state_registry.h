// Shared objects registered by type, for the command handlers to look up. One object per
// type; a later registration of the same type replaces the earlier one.
#pragma once

#include <memory>
#include <mutex>
#include <typeindex>
#include <unordered_map>

namespace nivra::shell {

class StateRegistry {
  public:
    template <typename T>
    void put(std::shared_ptr<T> value) {
        std::lock_guard lock(mutex_);
        values_[std::type_index(typeid(T))] = std::move(value);
    }

    // None when no object of that type is registered.
    template <typename T>
    std::shared_ptr<T> get() const {
        std::lock_guard lock(mutex_);
        const auto found = values_.find(std::type_index(typeid(T)));
        if (found == values_.end()) {
            return nullptr;
        }
        return std::static_pointer_cast<T>(found->second);
    }

    // Drops every object; the shell does this when its loop has ended, which also breaks
    // cycles of objects that hold the application handle.
    void clear() {
        std::unordered_map<std::type_index, std::shared_ptr<void>> dropped;
        std::lock_guard lock(mutex_);
        dropped.swap(values_);
    }

  private:
    mutable std::mutex mutex_;
    std::unordered_map<std::type_index, std::shared_ptr<void>> values_;
};

}  // namespace nivra::shell
