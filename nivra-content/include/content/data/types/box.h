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

namespace box_storage {

// From the thread's node memory while a scope is open, else from the heap. A heap address is
// aligned to 16, so its tag bits are clear.
template <typename T, typename... Args>
std::uintptr_t make(Args&&... args) {
    if constexpr (alignof(T) <= node_memory::kAlignment) {
        if (const std::uintptr_t tagged = node_memory::allocate(sizeof(T)); tagged != 0) {
            try {
                ::new (node_memory::untagged(tagged)) T(std::forward<Args>(args)...);
            } catch (...) {
                node_memory::release(tagged, sizeof(T));
                throw;
            }
            return tagged;
        }
    }
    return reinterpret_cast<std::uintptr_t>(new T(std::forward<Args>(args)...));
}

template <typename T>
T* get(std::uintptr_t bits) noexcept {
    return static_cast<T*>(node_memory::untagged(bits));
}

template <typename T>
void destroy(std::uintptr_t bits) noexcept {
    if (bits == 0) {
        return;
    }
    T* value = get<T>(bits);
    release_nested(*value);
    if ((bits & node_memory::kChunkBit) != 0) {
        value->~T();
        node_memory::release(bits, sizeof(T));
    } else {
        delete value;
    }
}

}  // namespace box_storage

template <typename T>
class Box {
  public:
    // Implicit, so that a payload converts into the variant alternative that boxes it.
    Box(T value) : bits_(box_storage::make<T>(std::move(value))) {}

    Box(const Box& other) : bits_(other.bits_ != 0 ? box_storage::make<T>(*other) : 0) {}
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
    ~Box() { box_storage::destroy<T>(bits_); }

    // A moved-from box holds nothing and may only be assigned to, destroyed or asked this.
    bool has_value() const noexcept { return bits_ != 0; }
    T& operator*() noexcept { return *get(); }
    const T& operator*() const noexcept { return *get(); }
    T* operator->() noexcept { return get(); }
    const T* operator->() const noexcept { return get(); }

    friend bool operator==(const Box& a, const Box& b) { return *a == *b; }

  private:
    T* get() const noexcept { return box_storage::get<T>(bits_); }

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
    OptionalBox(T value) : bits_(box_storage::make<T>(std::move(value))) {}

    OptionalBox(const OptionalBox& other)
        : bits_(other.bits_ != 0 ? box_storage::make<T>(*other) : 0) {}
    OptionalBox(OptionalBox&& other) noexcept : bits_(std::exchange(other.bits_, 0)) {}
    OptionalBox& operator=(const OptionalBox& other) {
        if (this != &other) {
            OptionalBox copy(other);
            std::swap(bits_, copy.bits_);
        }
        return *this;
    }
    OptionalBox& operator=(OptionalBox&& other) noexcept {
        if (this != &other) {
            OptionalBox replaced(std::move(*this));
            bits_ = std::exchange(other.bits_, 0);
        }
        return *this;
    }
    OptionalBox& operator=(std::nullopt_t) noexcept {
        box_storage::destroy<T>(std::exchange(bits_, 0));
        return *this;
    }
    // Reuses the allocation when a value is already held.
    OptionalBox& operator=(T value) {
        if (bits_ != 0) {
            **this = std::move(value);
        } else {
            bits_ = box_storage::make<T>(std::move(value));
        }
        return *this;
    }
    ~OptionalBox() { box_storage::destroy<T>(bits_); }

    template <typename... Args>
    T& emplace(Args&&... args) {
        const std::uintptr_t made = box_storage::make<T>(std::forward<Args>(args)...);
        box_storage::destroy<T>(std::exchange(bits_, made));
        return **this;
    }

    bool has_value() const noexcept { return bits_ != 0; }
    explicit operator bool() const noexcept { return bits_ != 0; }
    T& operator*() noexcept { return *box_storage::get<T>(bits_); }
    const T& operator*() const noexcept { return *box_storage::get<T>(bits_); }
    T* operator->() noexcept { return box_storage::get<T>(bits_); }
    const T* operator->() const noexcept { return box_storage::get<T>(bits_); }

    friend bool operator==(const OptionalBox& a, const OptionalBox& b) {
        return a.bits_ != 0 && b.bits_ != 0 ? *a == *b : a.bits_ == b.bits_;
    }
    friend bool operator==(const OptionalBox& a, std::nullopt_t) noexcept { return a.bits_ == 0; }

  private:
    std::uintptr_t bits_ = 0;
};

}  // namespace nivra
