/*
 * Tests the assembled context from its built-in values through to the callbacks the shell uses,
 * along with the building thread and the embedded front end. The tests share one asset table and
 * otherwise build their own contexts, changing single values where a failure is wanted. Several
 * expectations are tied to the configured placeholder settings, so a build configured with other
 * values fails them.
 */
#include "context/app_context.h"

#include <fstream>
#include <iterator>
#include <sstream>

#include <pthread.h>

#include <gtest/gtest.h>

#include "context/build_on_thread.h"
#include "context/default_icon.h"
#include "crypto/components/encoding/base64.h"

namespace nivra::context {
namespace {

const shell::assets::AssetTable assets(frontend_assets());

// Opened in binary mode so that the bytes compare exactly. A file that cannot be opened yields an
// empty string, which then fails the comparison with the embedded copy.
std::string source_file(std::string_view relative) {
    std::ifstream in(std::string(NIVRA_SOURCE_ROOT) + "/" + std::string(relative),
                     std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Compares the rendered text, so a change in the order of directives or sources, or in the closing
// semicolon, fails as well.
TEST(ContentPolicy, IsTheConfiguredPolicyExactly) {
    EXPECT_EQ(nivra_content_policy().to_string(),
              "default-src 'self' ipc: ipc://localhost; img-src 'self' asset: asset://localhost; "
              "script-src 'self'; style-src 'self' 'unsafe-inline';");
}

TEST(BuildContext, HoldsTheBuiltInValues) {
    // Leaves out the second argument, so this also covers the default of built_in_values().
    const AppContext context = build_context(assets);
    EXPECT_EQ(context.identity.product_name, "Nivra");
    EXPECT_EQ(context.identity.main_binary_name, "nivra");
    EXPECT_EQ(context.identity.version.text(), "1.0.0-89");
    EXPECT_EQ(context.identity.identifier, "org.example.nivra");
    EXPECT_EQ(context.package.name, "Nivra");
    EXPECT_EQ(context.package.description, "Nivra Knowledgebase");
    EXPECT_EQ(context.package.internal_name, "Nivra");
    EXPECT_EQ(context.package.authors, build_settings().company_name);
    EXPECT_EQ(context.dev_url.href(), "http://localhost:1420/");
    EXPECT_EQ(context.frontend_dist, "../dist");
    EXPECT_EQ(
        context.updater.endpoints,
        std::vector<std::string>{"https://updates.example.org/releases/nivra/v1/beta/latest.json"});
    EXPECT_EQ(context.bundle_icons.front(), "icons/128x128.png");
    EXPECT_EQ(context.policy.to_string(), nivra_content_policy().to_string());
}

TEST(BuildSettings, PlaceholdersHaveTheFormOfRealValues) {
    const BuildSettings settings = build_settings();
    EXPECT_EQ(settings.identifier, "org.example.nivra");
    EXPECT_EQ(settings.company_short_name, "example");
    for (const auto& endpoint :
         {settings.updater_endpoint, settings.telemetry_endpoint, settings.feedback_endpoint}) {
        const auto url = urls::parse(endpoint);
        ASSERT_TRUE(url.has_value()) << endpoint;
        EXPECT_EQ(url->scheme, "https") << endpoint;
        EXPECT_TRUE(url->host.ends_with("example.org")) << endpoint;
    }
    // A minisign public-key file: a comment naming the key id, then "Ed", the 8-byte id and
    // the 32-byte key in base64 (56 characters); the whole file in base64 is 152 characters.
    ASSERT_EQ(settings.updater_pubkey.size(), 152u);
    // The text has 39 bytes, a multiple of three, so its base64 is exactly 52 characters without
    // padding and does not depend on the key id that follows. That makes the prefix comparable
    // while the key itself stays open.
    const std::string comment = "untrusted comment: minisign public key ";
    EXPECT_EQ(settings.updater_pubkey.substr(0, 52), encoding::base64(comment).substr(0, 52));
}

TEST(DefaultIcon, IsSixteenBySixteenRgba) {
    const AppContext context = build_context(assets);
    EXPECT_EQ(context.default_icon.width, 16u);
    EXPECT_EQ(context.default_icon.height, 16u);
    // 16 times 16 pixels at 4 bytes each.
    EXPECT_EQ(context.default_icon.pixels.size(), 1024u);
    EXPECT_FALSE(decode_png("not a png").has_value());
    // Forty bytes cover the 8-byte signature and the 25-byte header chunk but no complete chunk
    // after them, so a correct beginning alone must not be accepted.
    EXPECT_FALSE(decode_png(std::string(default_icon_png()).substr(0, 40)).has_value());
}

TEST(BuildContext, AFaultyBuiltInValueThrows) {
    // Applies one change to a fresh set of valid values, so that each case below can fail only
    // through the value it alters.
    const auto with = [](auto change) {
        ContextValues values = built_in_values();
        change(values);
        return values;
    };
    EXPECT_THROW(build_context(assets, with([](auto& v) { v.version = "1.0"; })), std::logic_error);
    // The bracket of the IPv6 host is never closed, so the address does not parse.
    EXPECT_THROW(build_context(assets, with([](auto& v) { v.dev_url = "http://[::1"; })),
                 std::logic_error);
    EXPECT_THROW(build_context(assets, with([](auto& v) { v.default_icon_png = "x"; })),
                 std::logic_error);
}

TEST(ContextThread, HasAnEightMebibyteStackAndItsName) {
    // Both are filled in from the other thread, which is over before run_on_context_thread()
    // returns. They start out as values that fail the checks below, because a failed assertion
    // inside the lambda leaves only the lambda.
    std::size_t stack_size = 0;
    std::string name;
    const auto done = run_on_context_thread([&] {
        pthread_attr_t attributes;
        ASSERT_EQ(pthread_getattr_np(pthread_self(), &attributes), 0);
        pthread_attr_getstacksize(&attributes, &stack_size);
        pthread_attr_destroy(&attributes);
        // Sixteen bytes hold the longest thread name Linux allows, with its terminating null.
        char buffer[16] = {};
        pthread_getname_np(pthread_self(), buffer, sizeof buffer);
        name = buffer;
    });
    EXPECT_TRUE(done.has_value());
    EXPECT_EQ(stack_size, 8'388'608u);
    EXPECT_EQ(name, "generated shell");
}

TEST(ContextThread, AFailedConstructionGivesExitCode101AndOneLine) {
    ContextValues values = built_in_values();
    // Two fields instead of three make SemVer::parse() refuse the version, so build_context()
    // throws on the new thread.
    values.version = "1.0";
    std::ostringstream err;
    const auto context = build_on_thread(assets, values, err);
    ASSERT_FALSE(context.has_value());
    EXPECT_EQ(context.error(), 101);
    // The line is put together in three places: the prefix by the thread runner, the reason by the
    // exception, and the line break by build_on_thread().
    EXPECT_EQ(err.str(),
              "generated shell context failed during its creation: the version '1.0' is not a "
              "semantic version\n");

    // A second stream shows that a successful build writes nothing.
    std::ostringstream quiet;
    const auto built = build_on_thread(assets, built_in_values(), quiet);
    ASSERT_TRUE(built.has_value());
    EXPECT_EQ(built->identity.version.text(), "1.0.0-89");
    EXPECT_EQ(quiet.str(), "");
}

TEST(ShellContext, ServesTheFrontEndAndAsksTheAllowList) {
    // The AppContext is a temporary that is gone after this statement, so the calls below also
    // show that the callbacks do not refer back to it.
    const shell::ShellContext shell = build_context(assets).shell_context();
    EXPECT_EQ(shell.app_name, "Nivra");
    const auto page = shell.serve_app("/page/about.html");
    EXPECT_EQ(page.status, 200);
    ASSERT_EQ(page.headers.size(), 1u);
    EXPECT_EQ(page.headers[0].first, "Content-Security-Policy");
    // Two requests for the same page must give different policies, because each draws fresh
    // nonces.
    EXPECT_NE(page.headers[0].second, shell.serve_app("/page/about.html").headers[0].second);
    EXPECT_EQ(shell.serve_app("/missing").status, 404);
    EXPECT_TRUE(shell.is_allowed("main", "updater.check"));
    EXPECT_FALSE(shell.is_allowed("settings", "event.listen"));
    ASSERT_TRUE(shell.default_icon.has_value());
    EXPECT_EQ(shell.default_icon->pixels.size(), 1024u);
}

TEST(EmbeddedFrontEnd, CarriesThePagesAndSharedFiles) {
    for (const std::string_view key :
         {"/index.html", "/page/about.html", "/page/entry_user_settings.html",
          "/page/entry_feedback.html", "/page/entry_import_markdown.html", "/assets/js/split.js",
          "/assets/css/nivra-html-file.css.map", "/assets/css/nivra-page.css",
          "/assets/css/nivra-page.css.map", "/assets/css/nivra-dialog.css",
          "/assets/css/nivra-dialog.css.map", "/assets/icons/logo-app-128.png",
          "/assets/icons/logo-app-64.png"}) {
        // find() gives a null pointer for an unknown key, so a file left out of the embedding is
        // named in the failure.
        EXPECT_NE(assets.find(key), nullptr) << key;
    }
    // The renderer writes the same style sheet into standalone pages; both come from one file.
    const auto css = assets.get("/assets/css/nivra-html-file.css");
    ASSERT_TRUE(css.has_value());
    EXPECT_EQ(std::string(css->begin(), css->end()),
              source_file("frontend/assets/css/nivra-html-file.css"));
    // Compares addresses, not contents: the two names must share one embedded copy of the data.
    EXPECT_EQ(assets.find("/assets/icons/loading.svg")->stream.data(),
              assets.find("/assets/icons/loading-blue.svg")->stream.data());
    // The document page's one inline script is admitted by its hash.
    const auto globals = assets.script_hashes("/page/entry_feedback.html").size();
    EXPECT_EQ(assets.script_hashes("/index.html").size(), globals + 1);
}

}  // namespace
}  // namespace nivra::context
