// Style nonces: the embedder marks every inline <style> of a page with a placeholder, and each
// time the page is served every placeholder becomes a fresh nonce that the policy admits.
#pragma once

#include <string>
#include <string_view>

namespace nivra::shell::assets {

// The attribute value that the embedder writes; no page text contains it otherwise.
inline constexpr std::string_view style_nonce_placeholder = "__NIVRA_STYLE_NONCE__";

// 16 random bytes in base64 (24 characters).
std::string random_nonce();

}  // namespace nivra::shell::assets
