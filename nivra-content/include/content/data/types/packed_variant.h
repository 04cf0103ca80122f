#pragma once

// The variants of the content tree, packed so that a node is two words.
//
// A document is hundreds of thousands of nodes, so a node's width multiplies into its memory.
// A node is a variant whose alternatives are variants themselves (a container is a block, a
// document or a section). As `std::variant`s, each level pays for a tag and rounds up to its
// alignment: a node took three words. Here every alternative of a node starts with the same
// header, which holds both tags, and keeps its payload in the second word; the node overlays
// its alternatives, so the node and each of them are two words.
//
// They read as `std::variant`s do: `visit`, `get_if`, `get` and `holds_alternative`, found by
// argument-dependent lookup (call them unqualified), and `index()`.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <new>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>

namespace nivra {

// Every alternative of a node starts with the same two bytes: byte 0 says which alternative of
// the node it is, byte 1 which of its own alternatives it holds. A packed variant's
// `NodeIndex` is its byte 0, or `kNodeLevel` for the node itself.
inline constexpr std::size_t kNodeLevel = 0xFF;

namespace packed_variant {

template <std::size_t I, typename... Ts>
using At = std::tuple_element_t<I, std::tuple<Ts...>>;

template <typename T, typename... Ts>
constexpr std::size_t index_of() {
    constexpr bool matches[] = {std::is_same_v<T, Ts>...};
    for (std::size_t i = 0; i < sizeof...(Ts); ++i) {
        if (matches[i]) {
            return i;
        }
    }
    return sizeof...(Ts);
}

// The alternative that a value converts to, chosen by overload resolution as
// `std::variant`'s converting constructor chooses it.
template <std::size_t I, typename T>
struct Candidate {
    static std::integral_constant<std::size_t, I> pick(T);
};
template <typename Indices, typename... Ts>
struct Candidates;
template <std::size_t... Is, typename... Ts>
struct Candidates<std::index_sequence<Is...>, Ts...> : Candidate<Is, Ts>... {
    using Candidate<Is, Ts>::pick...;
};
template <typename U, typename... Ts>
using Selected =
    decltype(Candidates<std::index_sequence_for<Ts...>, Ts...>::pick(std::declval<U>()));

// Calls `f` with the index as a constant, for an index below `N`.
template <std::size_t N, std::size_t I = 0, typename F>
decltype(auto) dispatch(std::size_t index, F&& f) {
    if constexpr (I + 1 < N) {
        if (index != I) {
            return dispatch<N, I + 1>(index, std::forward<F>(f));
        }
    }
    return std::forward<F>(f)(std::integral_constant<std::size_t, I>{});
}

// Whether a packed variant's alternative moves by copying its bytes, leaving a source of zero
// bytes that needs no destruction. Plain values do; the tree's one-word owners (boxes, texts)
// say so where they are declared, and a packed variant does when all its alternatives do.
template <typename T>
constexpr bool moves_as_bytes() {
    if constexpr (requires { T::kMovesAsBytes; }) {
        return T::kMovesAsBytes;
    } else {
        return std::is_trivially_copyable_v<T>;
    }
}

// An alternative that is itself a packed variant brings the node's header with it.
template <typename T>
concept WithHeader = requires {
    T::node_index;
};

}  // namespace packed_variant

// A variant two words wide: the header in the first word, an alternative of up to one word in
// the second. An alternative of the node that is itself a packed variant takes both words, its
// header naming it as alternative `NodeIndex` of the node.
template <std::size_t NodeIndex, typename... Ts>
class PackedVariant {
    static constexpr std::size_t kWord = sizeof(void*);
    static constexpr std::size_t kIndexByte = NodeIndex == kNodeLevel ? 0 : 1;

    template <std::size_t I>
    static constexpr std::size_t offset_of() {
        using T = packed_variant::At<I, Ts...>;
        if constexpr (packed_variant::WithHeader<T>) {
            static_assert(NodeIndex == kNodeLevel && T::node_index == I && sizeof(T) == 2 * kWord);
            return 0;
        } else {
            static_assert(sizeof(T) <= kWord && alignof(T) <= kWord);
            return kWord;
        }
    }

  public:
    static constexpr std::size_t node_index = NodeIndex;
    static constexpr bool kMovesAsBytes = (packed_variant::moves_as_bytes<Ts>() && ...);
    static constexpr std::size_t alternative_count = sizeof...(Ts);
    template <std::size_t I>
    using Alternative = packed_variant::At<I, Ts...>;
    template <typename T>
    static constexpr std::size_t index_of = packed_variant::index_of<T, Ts...>();

    template <typename U, std::size_t I = packed_variant::Selected<U, Ts...>::value>
    requires(!std::is_base_of_v<PackedVariant, std::remove_cvref_t<U>>) PackedVariant(U&& value)
    noexcept(std::is_nothrow_constructible_v<Alternative<I>, U>) {
        emplace<I>(std::forward<U>(value));
    }
    PackedVariant(const PackedVariant& other) {
        packed_variant::dispatch<alternative_count>(
            other.index(), [&](auto i) { emplace<i>(other.template unchecked<i>()); });
    }
    // Nodes move whenever a child list grows: when every alternative allows it, a move is a
    // copy of the two words and a cleared payload, with no branch on the kind.
    PackedVariant(PackedVariant&& other) noexcept { take(other); }
    // The new value is taken before the old one goes, so the source may lie inside the old one.
    PackedVariant& operator=(const PackedVariant& other) {
        if (this != &other) {
            *this = PackedVariant(other);
        }
        return *this;
    }
    PackedVariant& operator=(PackedVariant&& other) noexcept {
        if (this != &other) {
            PackedVariant taken(std::move(other));
            destroy();
            take(taken);
        }
        return *this;
    }
    ~PackedVariant() { destroy(); }

    std::size_t index() const noexcept { return bytes_[kIndexByte]; }

    template <std::size_t I>
    Alternative<I>& unchecked() noexcept {
        return *std::launder(reinterpret_cast<Alternative<I>*>(bytes_ + offset_of<I>()));
    }
    template <std::size_t I>
    const Alternative<I>& unchecked() const noexcept {
        return *std::launder(reinterpret_cast<const Alternative<I>*>(bytes_ + offset_of<I>()));
    }

    friend bool operator==(const PackedVariant& a, const PackedVariant& b) {
        return a.index() == b.index() &&
               packed_variant::dispatch<alternative_count>(a.index(), [&](auto i) {
                   return a.template unchecked<i>() == b.template unchecked<i>();
               });
    }

  private:
    // Moves `other`'s value into this one, which holds none.
    void take(PackedVariant& other) noexcept {
        if constexpr (kMovesAsBytes) {
            std::memcpy(bytes_, other.bytes_, sizeof(bytes_));
            std::memset(other.bytes_ + kWord, 0, kWord);
        } else {
            packed_variant::dispatch<alternative_count>(other.index(), [&](auto i) {
                emplace<i>(std::move(other.template unchecked<i>()));
            });
        }
    }

    template <std::size_t I, typename... Args>
    void emplace(Args&&... args) {
        ::new (static_cast<void*>(bytes_ + offset_of<I>()))
            Alternative<I>(std::forward<Args>(args)...);
        // An alternative with a header of its own has written it.
        if constexpr (!packed_variant::WithHeader<Alternative<I>>) {
            bytes_[0] = static_cast<unsigned char>(NodeIndex == kNodeLevel ? I : NodeIndex);
            bytes_[1] = static_cast<unsigned char>(NodeIndex == kNodeLevel ? 0 : I);
        }
    }
    void destroy() noexcept {
        if constexpr (kMovesAsBytes) {
            if (payload_is_clear()) {
                return;
            }
        }
        packed_variant::dispatch<alternative_count>(index(), [&](auto i) {
            using T = Alternative<i>;
            if constexpr (!std::is_trivially_destructible_v<T>) {
                unchecked<i>().~T();
            }
        });
    }

    // A moved-from value, or one that owns nothing.
    bool payload_is_clear() const noexcept {
        std::uintptr_t payload;
        std::memcpy(&payload, bytes_ + kWord, kWord);
        return payload == 0;
    }

    alignas(void*) unsigned char bytes_[2 * kWord];
};

// The reading interface of `std::variant`, for the packed variants. Each takes a type with
// `alternative_count`, `index_of<T>`, `index()` and `unchecked<I>()`; `std::variant`s are left
// to the standard's own. `V` may be const, and the alternative handed out is then const too.
template <typename V>
concept TreeVariant = requires(const V& v) {
    V::alternative_count;
    v.index();
};

template <typename T, TreeVariant V>
bool holds_alternative(const V& v) noexcept {
    static_assert(V::template index_of<T> < V::alternative_count);
    return v.index() == V::template index_of<T>;
}

template <typename T, typename V>
requires TreeVariant<std::remove_const_t<V>>
auto* get_if(V* v) noexcept {
    constexpr std::size_t I = V::template index_of<T>;
    static_assert(I < V::alternative_count);
    return v != nullptr && v->index() == I ? &v->template unchecked<I>() : nullptr;
}

template <typename T, typename V>
requires TreeVariant<std::remove_const_t<V>>
auto& get(V& v) {
    if (auto* value = get_if<T>(&v)) {
        return *value;
    }
    throw std::bad_variant_access();
}

template <typename T, TreeVariant V>
requires(!std::is_reference_v<V>) T && get(V&& v) {
    return std::move(get<T>(v));
}

template <typename F, typename V>
requires TreeVariant<std::remove_cvref_t<V>>
decltype(auto) visit(F&& f, V&& v) {
    using Raw = std::remove_cvref_t<V>;
    return packed_variant::dispatch<Raw::alternative_count>(
        v.index(), [&](auto i) -> decltype(auto) {
            if constexpr (std::is_lvalue_reference_v<V>) {
                return std::invoke(std::forward<F>(f), v.template unchecked<i>());
            } else {
                return std::invoke(std::forward<F>(f), std::move(v.template unchecked<i>()));
            }
        });
}

}  // namespace nivra
