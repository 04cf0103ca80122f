#pragma once

// One visitor out of several lambdas, for std::visit and the content tree's own visit.

namespace nivra {

template <typename... Fs>
struct Overloaded : Fs... {
    using Fs::operator()...;
};

// C++20 deduces this from the initialisers alone, but clang before 17 does not implement
// that for aggregates; the guide keeps the tree building there (the fuzz build uses clang 16).
template <typename... Fs>
Overloaded(Fs...) -> Overloaded<Fs...>;

}  // namespace nivra
