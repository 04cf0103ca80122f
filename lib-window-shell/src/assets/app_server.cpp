/*
 * Answers a request for an embedded front-end file from the asset table. The path becomes a table
 * key, the table decodes the bytes, and an HTML page also gets a policy header that matches the
 * nonces and script hashes of that very response. An unknown key or an entry that fails to decode
 * gives 404.
 */
#include "window_shell/assets/app_server.h"

#include <algorithm>

#include "window_shell/assets/content_type.h"
#include "window_shell/assets/nonce.h"

namespace nivra::shell::assets {

namespace {

// The empty path and "/main" both mean the start page; other paths are used as keys unchanged.
std::string_view key_of(std::string_view path) {
    if (path.empty() || path == "/main") {
        return "/index.html";
    }
    return path;
}

// Replaces each placeholder with its own nonce and admits every nonce in "style-src".
void apply_style_nonces(std::vector<std::uint8_t>& page, ContentPolicy& policy,
                        const NonceSource& next_nonce) {
    // Builds a new buffer because a nonce may differ in length from the placeholder. The search
    // resumes after the placeholder, so inserted text is never scanned again.
    const std::string_view token = style_nonce_placeholder;
    std::vector<std::uint8_t> out;
    out.reserve(page.size());
    auto rest = page.begin();
    while (true) {
        const auto found = std::search(rest, page.end(), token.begin(), token.end());
        out.insert(out.end(), rest, found);
        if (found == page.end()) {
            break;
        }
        const std::string nonce = next_nonce();
        out.insert(out.end(), nonce.begin(), nonce.end());
        policy.add_source("style-src", "'nonce-" + nonce + "'");
        rest = found + static_cast<std::ptrdiff_t>(token.size());
    }
    page = std::move(out);
}

}  // namespace

SchemeResponse serve_app(const AssetTable& table, const ContentPolicy& policy,
                         std::string_view path, const NonceSource& next_nonce) {
    const std::string_view key = key_of(path);
    auto bytes = table.get(key);
    if (!bytes) {
        return SchemeResponse{
            .status = 404, .content_type = "text/plain", .headers = {}, .body = {}};
    }
    SchemeResponse response{.status = 200,
                            .content_type = std::string(content_type(key, *bytes)),
                            .headers = {},
                            .body = {}};
    if (key.ends_with(".html")) {
        // Works on a copy, since the nonces belong to this response alone and the shared policy
        // must not collect them. The header text is written only after the nonces and hashes are
        // in.
        ContentPolicy page_policy = policy;
        apply_style_nonces(*bytes, page_policy, next_nonce);
        for (const auto hash : table.script_hashes(key)) {
            page_policy.add_source("script-src", std::string(hash));
        }
        response.headers.emplace_back("Content-Security-Policy", page_policy.to_string());
    }
    response.body = std::move(*bytes);
    return response;
}

}  // namespace nivra::shell::assets
