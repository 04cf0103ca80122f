#pragma once

// Lets GoogleTest print the content model's types through their debug texts.

#include <ostream>
#include <string>

namespace nivra {

template <typename T>
requires requires(std::string& out, const T& value) {
    write_debug(out, value);
}
void PrintTo(const T& value, std::ostream* os) {
    std::string text;
    write_debug(text, value);
    *os << text;
}

}  // namespace nivra
