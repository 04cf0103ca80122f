#pragma once

namespace nivra {

// One visitor out of several lambdas.
template <typename... Fs>
struct Overloaded : Fs... {
    using Fs::operator()...;
};

}  // namespace nivra
