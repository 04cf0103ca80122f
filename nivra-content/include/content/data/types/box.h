#pragma once

// An owning pointer with value semantics. The tree's larger payloads sit behind it so that a
// `Node` or a `Value` stays a few words wide, while copying still copies the whole subtree.
// While a `NodeMemoryScope` is open (a parser opens one), boxes come from its chunks.

#include <cstdint>
#include <memory>
#include <new>
#include <optional>
#include <utility>

#include "content/data/types/node_memory.h"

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
    Box(T value) : bits_(make(std::move(value))) {}

    Box(const Box& other) : bits_(other.bits_ != 0 ? make(*other) : 0) {}
    Box(Box&& other) noexcept : bits_(std::exchange(other.bits_, 0)) {}
    // The replaced value is dropped through a box of its own, as every boxed value is.
    Box& operator=(const Box& other) {
        if (this != &other) {
            Box copy(other);
            std::swap(bits_, copy.bits_);
        }
        return *this;
    }
    Box& operator=(Box&& other) noexcept {
        if (this != &other) {
            Box replaced(std::move(*this));
            bits_ = std::exchange(other.bits_, 0);
        }
        return *this;
    }
    ~Box() { destroy(bits_); }

    // A moved-from box holds nothing and may only be assigned to, destroyed or asked this.
    bool has_value() const noexcept { return bits_ != 0; }
    T& operator*() noexcept { return *get(); }
    const T& operator*() const noexcept { return *get(); }
    T* operator->() noexcept { return get(); }
    const T* operator->() const noexcept { return get(); }

    friend bool operator==(const Box& a, const Box& b) { return *a == *b; }

  private:
    T* get() const noexcept { return static_cast<T*>(node_memory::untagged(bits_)); }

    // From the thread's node memory while a scope is open, else from the heap. A heap
    // address is aligned to 16, so its tag bits are clear.
    template <typename Arg>
    static std::uintptr_t make(Arg&& value) {
        if constexpr (alignof(T) <= node_memory::kAlignment) {
            if (const std::uintptr_t tagged = node_memory::allocate(sizeof(T)); tagged != 0) {
                try {
                    ::new (node_memory::untagged(tagged)) T(std::forward<Arg>(value));
                } catch (...) {
                    node_memory::release(tagged, sizeof(T));
                    throw;
                }
                return tagged;
            }
        }
        return reinterpret_cast<std::uintptr_t>(new T(std::forward<Arg>(value)));
    }

    static void destroy(std::uintptr_t bits) noexcept {
        if (bits == 0) {
            return;
        }
        T* value = static_cast<T*>(node_memory::untagged(bits));
        release_nested(*value);
        if ((bits & node_memory::kChunkBit) != 0) {
            value->~T();
            node_memory::release(bits, sizeof(T));
        } else {
            delete value;
        }
    }

    std::uintptr_t bits_ = 0;
};

// A box that may hold nothing, with the interface of `std::optional`: an absent value costs one
// null pointer where `std::optional` reserves the whole value in place. For rarely present
// payloads of a type that is held in large numbers. Copies are deep; equality compares values.
template <typename T>
class OptionalBox {
  public:
    OptionalBox() noexcept = default;
    OptionalBox(std::nullopt_t) noexcept {}
    OptionalBox(T value) : ptr_(std::make_unique<T>(std::move(value))) {}

    OptionalBox(const OptionalBox& other)
        : ptr_(other.ptr_ ? std::make_unique<T>(*other.ptr_) : nullptr) {}
    OptionalBox(OptionalBox&&) noexcept = default;
    OptionalBox& operator=(const OptionalBox& other) {
        if (this != &other) {
            OptionalBox copy(other);
            std::swap(ptr_, copy.ptr_);
        }
        return *this;
    }
    OptionalBox& operator=(OptionalBox&&) noexcept = default;
    OptionalBox& operator=(std::nullopt_t) noexcept {
        ptr_.reset();
        return *this;
    }
    // Reuses the allocation when a value is already held.
    OptionalBox& operator=(T value) {
        if (ptr_) {
            *ptr_ = std::move(value);
        } else {
            ptr_ = std::make_unique<T>(std::move(value));
        }
        return *this;
    }

    template <typename... Args>
    T& emplace(Args&&... args) {
        ptr_ = std::make_unique<T>(std::forward<Args>(args)...);
        return *ptr_;
    }

    bool has_value() const noexcept { return ptr_ != nullptr; }
    explicit operator bool() const noexcept { return ptr_ != nullptr; }
    T& operator*() noexcept { return *ptr_; }
    const T& operator*() const noexcept { return *ptr_; }
    T* operator->() noexcept { return ptr_.get(); }
    const T* operator->() const noexcept { return ptr_.get(); }

    friend bool operator==(const OptionalBox& a, const OptionalBox& b) {
        return a.ptr_ && b.ptr_ ? *a.ptr_ == *b.ptr_ : a.ptr_ == b.ptr_;
    }
    friend bool operator==(const OptionalBox& a, std::nullopt_t) noexcept { return !a.ptr_; }

  private:
    std::unique_ptr<T> ptr_;
};

}  // namespace nivra
