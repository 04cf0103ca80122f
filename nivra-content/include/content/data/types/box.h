#pragma once

// An owning pointer with value semantics. The tree's larger payloads sit behind it so that a
// `Node` or a `Value` stays a few words wide, while copying still copies the whole subtree.

#include <memory>
#include <utility>

namespace nivra {

// Called with a boxed value just before it is deleted. The containers of the content tree
// overload it (found by argument-dependent lookup) to take their descendants apart one level
// at a time, so that dropping a tree of any depth needs no deeper stack than a shallow one;
// every other payload needs nothing.
template <typename T>
void release_nested(T&) noexcept {}

template <typename T>
class Box {
  public:
    // Implicit, so that a payload converts into the variant alternative that boxes it.
    Box(T value) : ptr_(std::make_unique<T>(std::move(value))) {}

    Box(const Box& other) : ptr_(other.ptr_ ? std::make_unique<T>(*other.ptr_) : nullptr) {}
    Box(Box&&) noexcept = default;
    // The replaced value is dropped through a box of its own, as every boxed value is.
    Box& operator=(const Box& other) {
        if (this != &other) {
            Box copy(other);
            std::swap(ptr_, copy.ptr_);
        }
        return *this;
    }
    Box& operator=(Box&& other) noexcept {
        if (this != &other) {
            Box replaced(std::move(*this));
            ptr_ = std::move(other.ptr_);
        }
        return *this;
    }
    ~Box() {
        if (ptr_) {
            release_nested(*ptr_);
        }
    }

    // A moved-from box holds nothing and may only be assigned to, destroyed or asked this.
    bool has_value() const noexcept { return ptr_ != nullptr; }
    T& operator*() noexcept { return *ptr_; }
    const T& operator*() const noexcept { return *ptr_; }
    T* operator->() noexcept { return ptr_.get(); }
    const T* operator->() const noexcept { return ptr_.get(); }

    friend bool operator==(const Box& a, const Box& b) { return *a.ptr_ == *b.ptr_; }

  private:
    std::unique_ptr<T> ptr_;
};

}  // namespace nivra
