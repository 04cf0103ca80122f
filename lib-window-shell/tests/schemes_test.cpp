/*
 * Checks the rules by which the shell builds, serves and filters addresses. The asset tests write
 * real files into a temporary folder and fetch them through serve_asset, because the outcome
 * depends on what lies on disk as well as on the path. The app tests feed fixed inputs to
 * functions that decide whether an address belongs to the app or is handed off, where a drop lands
 * and what a saved file is called.
 */
#include <filesystem>

#include <gtest/gtest.h>

#include "testing/temp_dir.h"
#include "window_shell/app_scheme.h"
#include "window_shell/asset_scheme.h"

namespace nivra::shell {
namespace {

TEST(AssetSchemeTest, AddressesEncodeEachSegment) {
    EXPECT_EQ(asset_url("/docs/a b.png"), "asset://localhost/docs/a%20b.png");
    // A bare # would begin a fragment and a bare % an escape, so both are encoded, while the
    // slashes between segments stay.
    EXPECT_EQ(asset_url("/a#b/c%d.svg"), "asset://localhost/a%23b/c%25d.svg");
    EXPECT_EQ(asset_url(""), "asset://localhost/");
}

struct ServeCase {
    const char* name;
    std::string path;  // "<tmp>" stands for the test folder, encoded as in a URL
    int status;
    const char* content_type;
};

TEST(AssetSchemeTest, ServesOnlyRegularImageFiles) {
    testing::TempDir dir;
    dir.write("a b.png", "PNG");
    dir.write("Logo.SVG", "<svg/>");
    dir.write("notes.txt", "text");
    dir.write("img/x.jpeg", "JPG");
    // A folder with an image extension shows that the name alone does not get a path served.
    std::filesystem::create_directory(dir.path() / "folder.png");
    // The link is judged by its target, notes.txt, not by its own .png name.
    std::filesystem::create_symlink(dir.path() / "notes.txt", dir.path() / "disguised.png");
    const std::vector<ServeCase> cases = {
        {"encoded name", "<tmp>/a%20b.png", 200, "image/png"},
        {"upper-case extension", "<tmp>/Logo.SVG", 200, "image/svg+xml"},
        {"dot segments canonicalised", "<tmp>/img/../img/x.jpeg", 200, "image/jpeg"},
        {"text file", "<tmp>/notes.txt", 404, "text/plain"},
        {"folder", "<tmp>/folder.png", 404, "text/plain"},
        {"missing file", "<tmp>/missing.png", 404, "text/plain"},
        {"link to a text file", "<tmp>/disguised.png", 404, "text/plain"},
        {"relative path", "a%20b.png", 404, "text/plain"},
    };
    for (const auto& test : cases) {
        auto path = test.path;
        if (path.starts_with("<tmp>")) {
            // Five is the length of "<tmp>".
            path.replace(0, 5, dir.path().string());
        }
        const auto response = serve_asset(path);
        EXPECT_EQ(response.status, test.status) << test.name;
        EXPECT_EQ(response.content_type, test.content_type) << test.name;
    }
    // The body proves that %20 was decoded to find "a b.png".
    const auto png = serve_asset(dir.path().string() + "/a%20b.png");
    EXPECT_EQ(std::string(png.body.begin(), png.body.end()), "PNG");
}

TEST(AppSchemeTest, OriginGuard) {
    struct Case {
        const char* uri;
        bool on_origin;
    };
    // A plain prefix test would admit "localhost.x" and "localhostx"; the host must end there or
    // be followed by a slash. Case counts here, unlike for the hand-off links below.
    const std::vector<Case> cases = {
        {"nivra-app://localhost/main", true},
        {"nivra-app://localhost", true},
        {"nivra-app://localhost/page/about.html?x#y", true},
        {"nivra-app://localhost.x/", false},
        {"nivra-app://localhostx/", false},
        {"about:blank", false},
        {"file:///x", false},
        {"http://localhost/", false},
        {"NIVRA-APP://localhost/", false},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(is_app_origin(test.uri), test.on_origin) << test.uri;
    }
}

TEST(AppSchemeTest, HandsOffOnlyWebMailAndPhoneLinks) {
    for (const char* uri : {"https://example.org", "HTTP://x", "mailto:a@b.org", "tel:+1"}) {
        EXPECT_TRUE(is_hand_off_link(uri)) << uri;
    }
    // The app's own "nivra:" addresses are refused as well, not just file and script ones.
    for (const char* uri : {"file:///etc/passwd", "javascript:x", "nivra:doc.nivra", "ftp://x"}) {
        EXPECT_FALSE(is_hand_off_link(uri)) << uri;
    }
}

TEST(AppSchemeTest, DropPositionsAreCssPixelsBelowTheTitleBar) {
    EXPECT_EQ(drop_position(100, 50, 1.0), (LogicalPosition{100, 82}));
    // Both coordinates are divided by the scale before 32 is added to y: 100 / 2 = 50 and 50 / 2 +
    // 32 = 57. Adding first would give 41.
    EXPECT_EQ(drop_position(100, 50, 2.0), (LogicalPosition{50, 57}));
}

TEST(AppSchemeTest, SaveNamesGetTheDefaultExtension) {
    EXPECT_EQ(with_default_extension("/d/notes", std::string("nivra")), "/d/notes.nivra");
    // An extension already present is kept even when it differs from the default.
    EXPECT_EQ(with_default_extension("/d/notes.md", std::string("nivra")), "/d/notes.md");
    EXPECT_EQ(with_default_extension("/d/notes", std::nullopt), "/d/notes");
}

}  // namespace
}  // namespace nivra::shell
