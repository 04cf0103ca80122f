#pragma once

// Bytes from OpenSSL's generator, which the operating system seeds (one generator per thread).

#include <cstddef>
#include <string>

namespace nivra::random {

// Throws when the generator fails, which only a broken system does.
std::string bytes(std::size_t count);

}  // namespace nivra::random
