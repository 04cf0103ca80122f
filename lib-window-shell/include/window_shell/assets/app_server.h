// Serving the "nivra-app" scheme from the embedded front end: a pure function of the table,
// the configured policy, the request path and a nonce source, shared by the GTK shell and by
// tests that serve the pages from a server of their own.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "window_shell/assets/asset_table.h"
#include "window_shell/assets/content_policy.h"
#include "window_shell/scheme.h"

namespace nivra::shell::assets {

using NonceSource = std::function<std::string()>;

// "" and "/main" serve "/index.html". A page gets the policy as its Content-Security-Policy
// header, with the table's script hashes in "script-src" and one fresh nonce per style
// placeholder in "style-src"; other files go out unchanged without a policy. A path the table
// does not hold, or whose stream does not decode, gets 404 with an empty body.
SchemeResponse serve_app(const AssetTable& table, const ContentPolicy& policy,
                         std::string_view path, const NonceSource& next_nonce);

}  // namespace nivra::shell::assets
