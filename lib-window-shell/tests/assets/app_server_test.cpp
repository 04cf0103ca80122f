/*
 * Tests how serve_app answers requests from the fixture's asset table: content types, missing
 * keys, and the content policy that goes with pages. Expected script hashes are read from the same
 * table, so these tests check where the hashes are placed and not their values. Most cases use
 * predictable nonces from counting_nonces, and the last one uses random_nonce to show that pages
 * differ between requests.
 */
#include "window_shell/assets/app_server.h"

#include <gtest/gtest.h>

#include "fixture_table.h"
#include "window_shell/assets/nonce.h"

namespace nivra::shell::assets {
namespace {

// Shared by the tests in this file and const, so no test can affect another through it.
const AssetTable served_table{fixture::table_data()};

ContentPolicy nivra_policy() {
    return {{{"default-src", {"'self'", "ipc:", "ipc://localhost"}},
             {"img-src", {"'self'", "asset:", "asset://localhost"}},
             {"script-src", {"'self'"}},
             {"style-src", {"'self'", "'unsafe-inline'"}}}};
}

// The count lives inside the returned lambda, which must be mutable to change it. Each call
// therefore makes a new source that starts again at nonce1, and a test can predict its nonces
// whatever ran before.
NonceSource counting_nonces() {
    return [count = 0]() mutable { return "nonce" + std::to_string(++count); };
}

std::string policy_of(const SchemeResponse& response) {
    for (const auto& [name, value] : response.headers) {
        if (name == "Content-Security-Policy") {
            return value;
        }
    }
    // A visible marker instead of an empty string, so a failed comparison shows that the header
    // was absent and not merely blank.
    return "(none)";
}

// Each hash is preceded by a space, so the result can be appended directly after 'self' in the
// expected policy. A page without hashes gives an empty string, which leaves that text intact.
std::string script_hashes_text(std::string_view page) {
    std::string text;
    for (const auto hash : served_table.script_hashes(page)) {
        text += " " + std::string(hash);
    }
    return text;
}

TEST(ContentPolicy, WritesDirectivesInOrderAndIgnoresUnknownOnes) {
    ContentPolicy policy = nivra_policy();
    EXPECT_EQ(policy.to_string(),
              "default-src 'self' ipc: ipc://localhost; img-src 'self' asset: asset://localhost; "
              "script-src 'self'; style-src 'self' 'unsafe-inline';");
    // The policy has no frame-src directive, so this source must vanish without creating one,
    // while the script-src source is appended after 'self'.
    policy.add_source("frame-src", "'none'");
    policy.add_source("script-src", "'sha256-x'");
    EXPECT_EQ(policy.to_string(),
              "default-src 'self' ipc: ipc://localhost; img-src 'self' asset: asset://localhost; "
              "script-src 'self' 'sha256-x'; style-src 'self' 'unsafe-inline';");
}

// One row of the table below; name becomes the suffix of the test's name, so it must be unique and
// made of letters and digits.
struct TypeCase {
    std::string_view name;
    std::string_view path;
    std::string_view content_type;
};

class ServedContentType : public ::testing::TestWithParam<TypeCase> {};

TEST_P(ServedContentType, FollowsTheExtensionOrThePngSignature) {
    const auto response =
        serve_app(served_table, nivra_policy(), GetParam().path, counting_nonces());
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.content_type, GetParam().content_type);
}

INSTANTIATE_TEST_SUITE_P(
    Fixture, ServedContentType,
    ::testing::Values(TypeCase{"Html", "/index.html", "text/html"},
                      TypeCase{"Script", "/assets/main-Fx1.js", "text/javascript"},
                      TypeCase{"StyleSheet", "/assets/css/page.css", "text/css"},
                      TypeCase{"SourceMap", "/assets/css/page.css.map", "application/json"},
                      TypeCase{"Svg", "/assets/icons/loading.svg", "image/svg+xml"},
                      TypeCase{"Png", "/assets/icons/logo.png", "image/png"},
                      TypeCase{"Other", "/assets/notes.txt", "application/octet-stream"}),
    [](const auto& test_info) { return std::string(test_info.param.name); });

// Both short paths must give the same answer as /index.html. Each request gets its own counting
// source, so nonces could not make the headers or bodies differ.
TEST(ServeApp, TheEmptyPathAndMainServeTheDocumentPage) {
    const auto index = serve_app(served_table, nivra_policy(), "/index.html", counting_nonces());
    for (const std::string_view path : {"", "/main"}) {
        const auto response = serve_app(served_table, nivra_policy(), path, counting_nonces());
        EXPECT_EQ(response.status, 200) << path;
        EXPECT_EQ(response.body, index.body) << path;
        EXPECT_EQ(response.headers, index.headers) << path;
    }
}

TEST(ServeApp, AMissingKeyGets404WithoutPolicy) {
    // Covers a key that differs only in case, one that does not exist, and a folder path, which
    // must not fall back to a page.
    for (const std::string_view path : {"/Index.html", "/nothing.html", "/assets/"}) {
        const auto response = serve_app(served_table, nivra_policy(), path, counting_nonces());
        EXPECT_EQ(response.status, 404) << path;
        EXPECT_TRUE(response.headers.empty()) << path;
        EXPECT_TRUE(response.body.empty()) << path;
    }
}

// Compares three pages. Their policies start alike, then script-src gains the hashes recorded for
// that page, and style-src gains one nonce for each marked style.
TEST(ServeApp, PagesCarryThePolicyWithTheirScriptHashesAndStyleNonces) {
    const auto index = serve_app(served_table, nivra_policy(), "/index.html", counting_nonces());
    EXPECT_EQ(policy_of(index),
              "default-src 'self' ipc: ipc://localhost; img-src 'self' asset: asset://localhost; "
              "script-src 'self'" +
                  script_hashes_text("/index.html") + "; style-src 'self' 'unsafe-inline';");

    const auto about =
        serve_app(served_table, nivra_policy(), "/page/about.html", counting_nonces());
    EXPECT_EQ(policy_of(about),
              "default-src 'self' ipc: ipc://localhost; img-src 'self' asset: asset://localhost; "
              "script-src 'self'" +
                  script_hashes_text("/page/about.html") +
                  "; style-src 'self' 'unsafe-inline' 'nonce-nonce1' 'nonce-nonce2';");
    // The page has two styles, and the nonces are handed out in document order: the first gets
    // nonce1 and the print style nonce2. They must match those in the header, or the browser would
    // not accept the styles by nonce.
    const std::string body = fixture::text_of(about.body);
    EXPECT_NE(body.find("<style nonce=\"nonce1\">"), std::string::npos);
    EXPECT_NE(body.find("<style nonce=\"nonce2\" media=\"print\">"), std::string::npos);

    const auto entry =
        serve_app(served_table, nivra_policy(), "/page/entry.html", counting_nonces());
    // No nonce is expected in this page's policy, so style-src stays as configured.
    EXPECT_EQ(policy_of(entry),
              "default-src 'self' ipc: ipc://localhost; img-src 'self' asset: asset://localhost; "
              "script-src 'self'" +
                  script_hashes_text("/page/entry.html") + "; style-src 'self' 'unsafe-inline';");
}

TEST(ServeApp, OtherFilesGoOutUnchangedWithoutPolicy) {
    const auto response =
        serve_app(served_table, nivra_policy(), "/assets/css/page.css", counting_nonces());
    EXPECT_TRUE(response.headers.empty());
    // The file is read from disk for comparison, so the check covers the decoded bytes and not
    // only the status.
    EXPECT_EQ(fixture::text_of(response.body),
              fixture::read_bytes(fixture::folder() / "assets/css/page.css"));
}

// Requests the same page twice with the real nonce source. Bodies and policies must both differ,
// since a nonce that repeats could be predicted.
TEST(ServeApp, EachRequestOfAPageGetsFreshRandomNonces) {
    const auto first = serve_app(served_table, nivra_policy(), "/page/about.html", random_nonce);
    const auto second = serve_app(served_table, nivra_policy(), "/page/about.html", random_nonce);
    const std::string first_body = fixture::text_of(first.body);
    // A placeholder left in the body would be the same text in each response, so its absence is
    // checked separately from the difference between bodies.
    EXPECT_EQ(first_body.find(style_nonce_placeholder), std::string::npos);
    EXPECT_NE(first.body, second.body);
    EXPECT_NE(policy_of(first), policy_of(second));

    // Adding 7 skips the characters of nonce=" and lands on the value, which runs to the next
    // quote. The extracted value must then appear in the header of the same response, tying body
    // and policy together.
    const auto at = first_body.find("nonce=\"") + 7;
    const std::string nonce = first_body.substr(at, first_body.find('"', at) - at);
    EXPECT_EQ(nonce.size(), 24u);
    EXPECT_NE(policy_of(first).find("'nonce-" + nonce + "'"), std::string::npos);

    // A page without marked styles gets no nonce even from a random source.
    const auto index = serve_app(served_table, nivra_policy(), "/index.html", random_nonce);
    EXPECT_EQ(policy_of(index).find("'nonce-"), std::string::npos);
}

}  // namespace
}  // namespace nivra::shell::assets
