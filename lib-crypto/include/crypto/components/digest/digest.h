#pragma once

// SHA-256 and HMAC-SHA256 (OpenSSL).

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace nivra::digest {

using Sha256 = std::array<std::uint8_t, 32>;

Sha256 sha256(std::string_view bytes);
Sha256 hmac_sha256(std::string_view key, std::string_view bytes);
// Lower-case hexadecimal.
std::string to_hex(const Sha256& digest);

}  // namespace nivra::digest
