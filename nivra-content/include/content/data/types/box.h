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

// From the thread's node memory while a scope is open, else from the heap; a type aligned
// beyond the node memory's alignment always from the heap.
template <typename T, typename... Args>
std::uintptr_t make(Args&&... args) {
    if constexpr (alignof(T) <= node_memory::kAlignment) {
        const std::uintptr_t tagged = node_memory::allocate(sizeof(T));
        try {
            ::new (node_memory::untagged(tagged)) T(std::forward<Args>(args)...);
        } catch (...) {
            node_memory::release(tagged, sizeof(T));
            throw;
        }
        return tagged;
    } else {
        return reinterpret_cast<std::uintptr_t>(new T(std::forward<Args>(args)...));
    }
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
    if constexpr (alignof(T) <= node_memory::kAlignment) {
        value->~T();
        node_memory::release(bits, sizeof(T));
    } else {
        delete value;
    }
}

// The owned address of a boxed value, or 0: deep copies, moves that empty their source, and
// the value dropped when its owner goes. `Box` and `OptionalBox` hold one each.
template <typename T>
class Owner {
  public:
    Owner() noexcept = default;
    explicit Owner(std::uintptr_t bits) noexcept : bits_(bits) {}
    Owner(const Owner& other) : bits_(other.bits_ != 0 ? make<T>(*other.get()) : 0) {}
    Owner(Owner&& other) noexcept : bits_(std::exchange(other.bits_, 0)) {}
    // The replaced value is dropped through an owner of its own, as every boxed value is.
    Owner& operator=(const Owner& other) {
        if (this != &other) {
            Owner copy(other);
            std::swap(bits_, copy.bits_);
        }
        return *this;
    }
    Owner& operator=(Owner&& other) noexcept {
        if (this != &other) {
            Owner replaced(std::move(*this));
            bits_ = std::exchange(other.bits_, 0);
        }
        return *this;
    }
    ~Owner() { destroy<T>(bits_); }

    // Drops the value held, if any, and takes `bits` instead.
    void reset(std::uintptr_t bits = 0) noexcept { destroy<T>(std::exchange(bits_, bits)); }
    bool has_value() const noexcept { return bits_ != 0; }
    T* get() const noexcept { return box_storage::get<T>(bits_); }

  private:
    std::uintptr_t bits_ = 0;
};

}  // namespace box_storage

template <typename T>
class Box {
  public:
    // A move hands over the address and leaves zero behind, so a box moves as its bytes.
    static constexpr bool kMovesAsBytes = true;

    // Implicit, so that a payload converts into the variant alternative that boxes it.
    Box(T value) : owner_(box_storage::make<T>(std::move(value))) {}

    // A moved-from box holds nothing and may only be assigned to, destroyed or asked this.
    bool has_value() const noexcept { return owner_.has_value(); }
    T& operator*() noexcept { return *owner_.get(); }
    const T& operator*() const noexcept { return *owner_.get(); }
    T* operator->() noexcept { return owner_.get(); }
    const T* operator->() const noexcept { return owner_.get(); }

    friend bool operator==(const Box& a, const Box& b) { return *a == *b; }

  private:
    box_storage::Owner<T> owner_;
};

// A box that may hold nothing, with the interface of `std::optional`: an absent value costs one
// null pointer where `std::optional` reserves the whole value in place. For rarely present
// payloads of a type that is held in large numbers. Copies are deep; equality compares values.
template <typename T>
class OptionalBox {
  public:
    OptionalBox() noexcept = default;
    OptionalBox(std::nullopt_t) noexcept {}
    OptionalBox(T value) : owner_(box_storage::make<T>(std::move(value))) {}
    // Holds what the optional holds.
    OptionalBox(std::optional<T> value)
        : owner_(value ? box_storage::make<T>(std::move(*value)) : 0) {}

    OptionalBox& operator=(std::nullopt_t) noexcept {
        owner_.reset();
        return *this;
    }
    // Reuses the allocation when a value is already held.
    OptionalBox& operator=(T value) {
        if (owner_.has_value()) {
            **this = std::move(value);
        } else {
            owner_.reset(box_storage::make<T>(std::move(value)));
        }
        return *this;
    }

    template <typename... Args>
    T& emplace(Args&&... args) {
        owner_.reset(box_storage::make<T>(std::forward<Args>(args)...));
        return **this;
    }

    bool has_value() const noexcept { return owner_.has_value(); }
    explicit operator bool() const noexcept { return owner_.has_value(); }
    template <typename U>
    T value_or(U&& fallback) const {
        return has_value() ? **this : static_cast<T>(std::forward<U>(fallback));
    }
    T& operator*() noexcept { return *owner_.get(); }
    const T& operator*() const noexcept { return *owner_.get(); }
    T* operator->() noexcept { return owner_.get(); }
    const T* operator->() const noexcept { return owner_.get(); }

    friend bool operator==(const OptionalBox& a, const OptionalBox& b) {
        return a.has_value() && b.has_value() ? *a == *b : a.has_value() == b.has_value();
    }
    friend bool operator==(const OptionalBox& a, std::nullopt_t) noexcept { return !a.has_value(); }
    // Without this, `std::optional`'s own comparison would take the box for a present value
    // even when it holds nothing.
    friend bool operator==(const OptionalBox& a, const std::optional<T>& b) {
        return a.has_value() && b.has_value() ? *a == *b : a.has_value() == b.has_value();
    }

  private:
    box_storage::Owner<T> owner_;
};

}  // namespace nivra
