#pragma once

// Pieces of URL handling shared by the address parser and the text helpers.

#include <optional>
#include <string>
#include <string_view>

namespace nivra::urls::detail {

// Every "%" followed by two hexadecimal digits becomes the byte they denote; everything
// else, "+" included, is kept as it is.
std::string percent_decode(std::string_view text);

// The value of a hexadecimal digit of either case; -1 for any other character.
int hex_digit_value(char c) noexcept;

// The serialised host ("example.com", "192.168.0.1", "[::1]") of the host text between
// the userinfo and the port, or none when it is not a valid host. The text is still
// percent-encoded as it appeared in the address.
std::optional<std::string> parse_host(std::string_view text);

}  // namespace nivra::urls::detail
