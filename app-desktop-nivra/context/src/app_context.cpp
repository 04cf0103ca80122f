/*
 * Checks the built-in values and assembles them into the one context object the shell is started
 * from. The version, development address and icon are parsed before anything is put together, so a
 * faulty value throws and no partly filled context is seen. The finished context is then turned
 * into the shell's form, whose callbacks carry their own captures instead of pointing back to the
 * context.
 */
#include "context/app_context.h"

#include <stdexcept>

#include "context/default_icon.h"
#include "window_shell/assets/app_server.h"
#include "window_shell/assets/nonce.h"

namespace nivra::context {

namespace {

// Names the refused text in the exception, since that message is what build_on_thread() reports.
SemVer version_of(const std::string& text) {
    auto version = SemVer::parse(text);
    if (!version) {
        throw std::logic_error("the version '" + text + "' is not a semantic version");
    }
    return *std::move(version);
}

}  // namespace

// The icon and the build settings have no default in ContextValues. A value set made without this
// function has no icon bytes, and build_context() refuses it.
ContextValues built_in_values() {
    ContextValues values;
    values.default_icon_png = std::string(default_icon_png());
    values.build = build_settings();
    return values;
}

shell::assets::ContentPolicy nivra_content_policy() {
    // No ipc scheme is registered; the sources stay so that the policy reads as configured.
    return {{
        {"default-src", {"'self'", "ipc:", "ipc://localhost"}},
        {"img-src", {"'self'", "asset:", "asset://localhost"}},
        {"script-src", {"'self'"}},
        {"style-src", {"'self'", "'unsafe-inline'"}},
    }};
}

AppContext build_context(const shell::assets::AssetTable& assets, const ContextValues& values) {
    const SemVer version = version_of(values.version);
    auto dev_url = urls::parse(values.dev_url);
    if (!dev_url) {
        throw std::logic_error("the development address '" + values.dev_url + "' is not a URL");
    }
    auto icon = decode_png(values.default_icon_png);
    if (!icon) {
        throw std::logic_error("the default icon is not a PNG image");
    }
    // The version goes into both the identity and the package, so it is copied, while the address
    // and the icon are used once and moved.
    return AppContext{
        .identity = {.product_name = values.product_name,
                     .main_binary_name = values.main_binary_name,
                     .version = version,
                     .identifier = values.build.identifier},
        .package = {.name = values.product_name,
                    .version = version,
                    .authors = values.build.company_name,
                    .description = values.description,
                    .internal_name = values.product_name},
        .dev_url = *std::move(dev_url),
        .frontend_dist = values.frontend_dist,
        .policy = nivra_content_policy(),
        .allow_list = std::make_shared<const AllowList>(nivra_allow_list()),
        .updater = {.endpoints = {values.build.updater_endpoint},
                    .pubkey = values.build.updater_pubkey},
        .bundle_icons = {"icons/128x128.png", "icons/16x16.png", "icons/32x32.png",
                         "icons/48x48.png", "icons/64x64.png", "icons/128x128@2x.png",
                         "icons/256x256.png", "icons/512x512.png"},
        .default_icon = *std::move(icon),
        .assets = assets,
    };
}

shell::ShellContext AppContext::shell_context() const {
    return {
        .app_name = identity.product_name,
        .serve_app =
            [assets = assets, policy = policy](std::string_view path) {
                // The nonce source is handed over as a function, not as a value drawn here, so no
                // single nonce is fixed for the life of the shell context.
                return shell::assets::serve_app(assets, policy, path, shell::assets::random_nonce);
            },
        .is_allowed =
            [allow_list = allow_list](std::string_view label, std::string_view operation) {
                // The captured shared pointer keeps the list alive after the AppContext is gone,
                // and copies of the callback share one list.
                return allow_list->is_allowed(label, operation);
            },
        .default_icon = default_icon,
    };
}

}  // namespace nivra::context
