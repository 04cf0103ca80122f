#pragma once

// An owning pointer with value semantics. The tree's larger payloads sit behind it so that a
// `Node` or a `Value` stays a few words wide, while copying still copies the whole subtree.

#include <memory>
#include <utility>

namespace nivra {

template <typename T>
class Box {
  public:
    // Implicit, so that a payload converts into the variant alternative that boxes it.
    Box(T value) : ptr_(std::make_unique<T>(std::move(value))) {}

    Box(const Box& other) : ptr_(other.ptr_ ? std::make_unique<T>(*other.ptr_) : nullptr) {}
    Box(Box&&) noexcept = default;
    Box& operator=(const Box& other) {
        if (this != &other) {
            Box copy(other);
            ptr_ = std::move(copy.ptr_);
        }
        return *this;
    }
    Box& operator=(Box&&) noexcept = default;
    ~Box() = default;

    // A moved-from box holds nothing and may only be assigned to or destroyed.
    T& operator*() noexcept { return *ptr_; }
    const T& operator*() const noexcept { return *ptr_; }
    T* operator->() noexcept { return ptr_.get(); }
    const T* operator->() const noexcept { return ptr_.get(); }

    friend bool operator==(const Box& a, const Box& b) { return *a.ptr_ == *b.ptr_; }

  private:
    std::unique_ptr<T> ptr_;
};

}  // namespace nivra
