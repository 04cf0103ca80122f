// The application context the window shell starts with: who the application is, the content
// policy of its pages, the allow-list of the shell's own operations, the updater's settings,
// the default icon and the embedded front end. Everything is fixed when the program is built;
// the context only checks that the built-in values parse and puts them together.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "context/allow_list.h"
#include "context/build_settings.h"
#include "context/semver.h"
#include "shared/utils/urls.h"
#include "window_shell/assets/asset_table.h"
#include "window_shell/assets/content_policy.h"
#include "window_shell/shell_context.h"

namespace nivra::context {

// The built-in values; tests change single ones.
struct ContextValues {
    std::string product_name = "Nivra";
    std::string main_binary_name = "nivra";
    std::string version = "1.0.0-89";
    std::string description = "Nivra Knowledgebase";
    // Where a development build would load its pages from; the built program never does.
    std::string dev_url = "http://localhost:1420/";
    // The built front end, relative to the folder of the configuration.
    std::string frontend_dist = "../dist";
    std::string default_icon_png;
    BuildSettings build;
};

// The values of this build, with the compiled-in icon.
ContextValues built_in_values();

struct Identity {
    std::string product_name;
    std::string main_binary_name;
    SemVer version;
    std::string identifier;
};

struct PackageInfo {
    std::string name;
    SemVer version;
    std::string authors;
    std::string description;
    std::string internal_name;
};

struct UpdaterSettings {
    std::vector<std::string> endpoints;
    std::string pubkey;
};

struct AppContext {
    Identity identity;
    PackageInfo package;
    urls::Url dev_url;
    std::string frontend_dist;
    shell::assets::ContentPolicy policy;
    std::shared_ptr<const AllowList> allow_list;
    UpdaterSettings updater;
    std::vector<std::string> bundle_icons;
    shell::RgbaImage default_icon;
    shell::assets::AssetTable assets;

    // What the shell is built from: the name, the app scheme served from `assets` under
    // `policy` with fresh nonces for every request, the allow-list and the default icon.
    shell::ShellContext shell_context() const;
};

// The policy of every page before a page's own hashes and nonces are added.
shell::assets::ContentPolicy nivra_content_policy();

// Throws std::logic_error when a built-in value does not parse (the version as a semantic
// version, the development address as a URL, a label pattern, the icon as a PNG).
AppContext build_context(const shell::assets::AssetTable& assets,
                         const ContextValues& values = built_in_values());

// The front end this program embeds.
const shell::assets::AssetTableData& frontend_assets();

}  // namespace nivra::context
