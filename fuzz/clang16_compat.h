#pragma once

// Forced into every source of the fuzz build (clang-16). Clang 16 cannot deduce the template
// arguments of an aggregate from its initialisers (GCC and clang 17 can), so the visitor helper
// of the content model gets the deduction guide that those compilers do not need.

namespace nivra {
template <typename... Fs>
struct Overloaded;
template <typename... Fs>
Overloaded(Fs...) -> Overloaded<Fs...>;
}  // namespace nivra
