// The whole update check over loopback HTTPS: the manifest and the package from a test
// server, signatures from a key made in the test, the dialogs of a shell without a display.

#include "app_desktop_nivra/modules/updater/https_update_client.h"

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <string>
#include <vector>

#include "app_desktop_nivra/modules/updater/minisign.h"
#include "app_desktop_nivra/modules/updater/updater_core.h"
#include "context/build_settings.h"
#include "testing/log_capture.h"
#include "testing/minisign_signer.h"
#include "testing/tls_server.h"
#include "updater_test_support.h"

namespace nivra::updater {
namespace {

using namespace std::chrono_literals;
using test::at;
using test::RecordingInstallLayer;
using test::UpdaterFixture;
using testing::MinisignSigner;
using testing::TlsServer;

constexpr std::string_view manifest_path = "/releases/nivra/v1/beta/latest.json";
constexpr std::string_view package_path = "/download/nivra_1.0.0-90_amd64.deb";
// 22 bytes of header lines and 70000 of filler, 70022 in all. The tests treat it as plain bytes to
// download, sign and compare; nothing unpacks it.
const std::string package_bytes = std::string("!<arch>\ndebian-binary\n") + std::string(70000, 'p');
// The shell's record of the request, compared word for word, so a change to the dialog's title or
// text has to be made here too.
const std::string question =
    "ask_yes_no 'Update App' 'A new update of Nivra (Beta) is available. "
    "Install the update?'";
const std::string notice = "message_dialog info 'Update Complete' 'The app will now restart.'";
// The start of the log line for a failure after the user agreed. The tests append the same text
// that the dialog shows and the check returns.
const std::string download_failed = "Updater failed: check_for_update()::download_and_install - ";

// One server for the whole program; each test sets what it serves.
class UpdateServer {
  public:
    // The handlers read the served values at the time of each request, so the routes are
    // registered once, before the start, and later tests only swap the values. Requests are
    // answered on the server's own threads, hence the lock in the handlers and in serve.
    UpdateServer() {
        server_.routes().Get(std::string(manifest_path),
                             [this](const httplib::Request&, httplib::Response& response) {
                                 std::lock_guard lock(mutex_);
                                 response.set_content(manifest_, "application/json");
                             });
        server_.routes().Get(std::string(package_path),
                             [this](const httplib::Request&, httplib::Response& response) {
                                 std::lock_guard lock(mutex_);
                                 response.set_content(package_, "application/octet-stream");
                             });
        server_.start();
    }

    // Both values change under one lock, so no request can see the new manifest while the old
    // package is still in place.
    void serve(const nlohmann::json& manifest, std::string package) {
        std::lock_guard lock(mutex_);
        manifest_ = manifest.dump();
        package_ = std::move(package);
    }
    std::string url(std::string_view path) const { return server_.url(path); }

  private:
    TlsServer server_;
    std::mutex mutex_;
    std::string manifest_;
    std::string package_;
};

// Built and started on first use and then kept until the program ends. What one test serves stays
// in place for the next, so a test that depends on the answers must call serve before its check.
UpdateServer& update_server() {
    static UpdateServer server;
    return server;
}

// Offers a package for linux-x86_64 only. The nested pairs become JSON objects, so the address and
// signature end up under platforms, then under the platform's name.
nlohmann::json manifest(std::string_view version, const std::string& url,
                        const std::string& signature) {
    return {{"version", version},
            {"platforms", {{"linux-x86_64", {{"url", url}, {"signature", signature}}}}}};
}

class HttpsUpdateTest : public ::testing::Test {
  protected:
    // The settings that tie the client to this test: the certificate file lets it accept the
    // loopback server, the key is the one this fixture's signer signs with, and 1.0.0-89 is the
    // version every offer is measured against.
    HttpsUpdateSettings settings(std::string endpoint) const {
        return HttpsUpdateSettings{.endpoint = std::move(endpoint),
                                   .public_key = signer.public_key_file(),
                                   .ca_file = TlsServer::ca_file(),
                                   .manifest_timeout = 5s,
                                   .download_timeout = 5s,
                                   .running_version = "1.0.0-89",
                                   .download_parent = downloads.path()};
    }

    // A check on a day with no earlier check, through the HTTPS client and `install`.
    std::string check(std::unique_ptr<InstallLayer> install, std::string endpoint = {}) {
        // The default endpoint is filled in here rather than in the signature, so the shared
        // server starts only when a test needs it.
        if (endpoint.empty()) {
            endpoint = update_server().url(manifest_path);
        }
        auto parameters = settings(std::move(endpoint));
        UpdaterCore core(
            fixture.store(),
            [&]() { return create_https_update_client(parameters, std::move(install)); },
            [] { return at("2026-03-10T09:30:00Z"); });
        auto text = core.check_for_updates(fixture.app());
        fixture.shell().pump();
        return text;
    }
    // Every call makes a new layer, which the client takes over. The shared record outlives it, so
    // the tests can read what was installed after the client is gone.
    std::string check() { return check(std::make_unique<RecordingInstallLayer>(installed)); }

    void serve(std::string_view version, const std::string& signature,
               std::string package = package_bytes) {
        update_server().serve(manifest(version, update_server().url(package_path), signature),
                              std::move(package));
    }

    // Holds only when the folder made for a download is gone too, not just the package in it.
    bool downloads_removed() const { return std::filesystem::is_empty(downloads.path()); }

    // Declared first, so it is in place before the other members are built and is undone after
    // they are destroyed.
    testing::ClearedProxy no_proxy;
    MinisignSigner signer;
    UpdaterFixture fixture;
    testing::TempDir downloads;
    std::shared_ptr<RecordingInstallLayer::Record> installed =
        std::make_shared<RecordingInstallLayer::Record>();
};

// The order is that of semantic versioning. Numeric parts after the hyphen compare as numbers, so
// 9 is below 89 although it sorts after it as text; build metadata does not count, so
// 1.0.0-89+build.7 equals the running version; and plain 1.0.0 ranks above every 1.0.0-N.
TEST_F(HttpsUpdateTest, OffersOnlyANewerVersion) {
    struct Case {
        const char* version;
        std::string text;
    };
    const std::vector<Case> cases = {
        {"1.0.0-9", "No updates."},
        {"1.0.0-88", "No updates."},
        {"1.0.0-89", "No updates."},
        {"1.0.0-89+build.7", "No updates."},
        {"1.0.0-90", "Update available. User skipped."},
        {"1.0.0", "Update available. User skipped."},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.version);
        // Clears the stored check date and skipped version. The clock is fixed, so without this
        // each later case would run on a day that already had a check.
        ASSERT_TRUE(fixture.store()->set("updater", nullptr));
        fixture.shell().clear_requests();
        serve(test.version, signer.sign(package_bytes));
        fixture.shell().answer_yes_no(false);
        EXPECT_EQ(check(), test.text);
        const bool offered = test.text != "No updates.";
        EXPECT_EQ(fixture.shell().requests(),
                  offered ? std::vector<std::string>{question} : std::vector<std::string>{});
        // Declining an offer stores its version as the one to skip. When nothing was offered the
        // value is null, not the version that was found.
        EXPECT_EQ(fixture.entry()["skip_version"],
                  offered ? nlohmann::json(test.version) : nlohmann::json());
    }
    // The record is shared by all the cases, so this one check covers every skipped offer.
    EXPECT_TRUE(installed->packages.empty());
}

// Minisign has two signature kinds: ED signs a hash of the file, Ed signs the file itself. Both
// have to be accepted.
TEST_F(HttpsUpdateTest, InstallsTheVerifiedPackageThenRestarts) {
    for (const auto* algorithm : {"ED", "Ed"}) {
        SCOPED_TRACE(algorithm);
        ASSERT_TRUE(fixture.store()->set("updater", nullptr));
        fixture.shell().clear_requests();
        // A fresh record, so the counts below belong to this algorithm alone. It must be replaced
        // before the check, which hands the current record to its install layer.
        installed = std::make_shared<RecordingInstallLayer::Record>();
        serve("1.0.0-90", signer.sign(package_bytes, {.algorithm = algorithm}));
        fixture.shell().answer_yes_no(true);
        // Success returns an empty text, because the app is about to restart and has nothing left
        // to report.
        EXPECT_EQ(check(), "");
        EXPECT_EQ(fixture.shell().requests(), (std::vector<std::string>{question, notice}));
        EXPECT_EQ(installed->packages, std::vector<std::string>{package_bytes});
        ASSERT_EQ(installed->paths.size(), 1u);
        // The package lies one folder below the download parent, in a folder of its own that only
        // the owner may enter, read or write.
        EXPECT_EQ(installed->paths[0].parent_path().parent_path(), downloads.path());
        EXPECT_EQ(installed->folder_permissions,
                  std::vector<std::filesystem::perms>{std::filesystem::perms::owner_all});
        EXPECT_EQ(installed->restarts, 1);
        // The folder is removed even after a successful install, so the install layer must be done
        // with the file when it returns.
        EXPECT_TRUE(downloads_removed());
    }
}

// In every case the manifest itself is acceptable, so the user is asked and agrees, and the
// refusal comes afterwards. One text then has to appear in three places: the returned value, the
// error dialog and the log.
TEST_F(HttpsUpdateTest, RefusesAPackageThatFailsItsChecks) {
    const auto good = signer.sign(package_bytes);
    std::string flipped = package_bytes;
    // The middle byte, index 35011, lies in the filler, so 'p' (0x70) becomes 'P' (0x50). The
    // length stays the same and the signature is well formed, so only checking the content can
    // find the change.
    flipped[flipped.size() / 2] ^= 0x20;
    struct Case {
        const char* name;
        nlohmann::json manifest;
        std::string package;
        std::string text;
    };
    const auto package_url = update_server().url(package_path);
    std::string http_url = package_url;
    // Swaps the five characters "https" for "http" and keeps host, port and path, so the scheme is
    // the only reason to refuse.
    http_url.replace(0, 5, "http");
    const std::vector<Case> cases = {
        {"another key's id",
         manifest("1.0.0-90", package_url, signer.sign(package_bytes, {.foreign_key_id = true})),
         package_bytes, "The update was signed with another key."},
        {"a flipped byte", manifest("1.0.0-90", package_url, good), flipped,
         "The update package does not match its signature."},
        {"a trusted comment signed by another key",
         manifest("1.0.0-90", package_url,
                  signer.sign(package_bytes, {.foreign_global_signature = true})),
         package_bytes, "The update signature's trusted comment is not signed."},
        {"an http package address", manifest("1.0.0-90", http_url, good), package_bytes,
         "The update package is not offered over https: " + http_url},
        {"a signature that is no signature", manifest("1.0.0-90", package_url, "bm9wZQ=="),
         package_bytes, "The update signature is not a minisign signature."},
        {"a missing package", manifest("1.0.0-90", update_server().url("/download/gone.deb"), good),
         package_bytes, "The update server answered with HTTP status 404."},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        ASSERT_TRUE(fixture.store()->set("updater", nullptr));
        fixture.shell().clear_requests();
        // Goes to the server directly, since the cases differ in the manifest itself and not only
        // in version and signature.
        update_server().serve(test.manifest, test.package);
        fixture.shell().answer_yes_no(true);
        testing::LogCapture capture;
        EXPECT_EQ(check(), test.text);
        EXPECT_EQ(fixture.shell().requests(),
                  (std::vector<std::string>{
                      question, "message_dialog error 'Update App' '" + test.text + "'"}));
        EXPECT_EQ(capture.messages(updater_core::log_target),
                  std::vector<std::string>{download_failed + test.text});
        // The record is never replaced in this loop, so a single install in an earlier case would
        // fail here as well.
        EXPECT_TRUE(installed->packages.empty());
        EXPECT_TRUE(downloads_removed());
    }
}

// Version, package and signature are all good here, so the refusal can come only from the install
// layer. It is reported the same way as a package that fails its checks, and the download is
// removed as well.
TEST_F(HttpsUpdateTest, ThisPlatformsInstallLayerRefusesWithItsText) {
    serve("1.0.0-90", signer.sign(package_bytes));
    fixture.shell().answer_yes_no(true);
    testing::LogCapture capture;
    EXPECT_EQ(check(platform_install_layer()), install_unavailable_text);
    const std::string text(install_unavailable_text);
    EXPECT_EQ(
        fixture.shell().requests(),
        (std::vector<std::string>{question, "message_dialog error 'Update App' '" + text + "'"}));
    EXPECT_EQ(capture.messages(updater_core::log_target),
              std::vector<std::string>{download_failed + text});
    EXPECT_TRUE(downloads_removed());
}

// The failure comes before there is an offer, so it is logged under the check step and no dialog
// is shown.
TEST_F(HttpsUpdateTest, UnreachableEndpointFailsTheCheckAndMarksTheDay) {
    const testing::SilentPort refusing(testing::SilentPort::Mode::refuses);
    testing::LogCapture capture;
    const auto text =
        check(std::make_unique<RecordingInstallLayer>(installed), refusing.url(manifest_path));
    // The wording comes from the failed connection, so the test asks only that there is a text and
    // that the log holds the same one.
    EXPECT_FALSE(text.empty());
    EXPECT_EQ(capture.messages(updater_core::log_target),
              std::vector<std::string>{"Updater failed: check_for_update()::check - " + text});
    EXPECT_EQ(fixture.shell().requests(), std::vector<std::string>{});
    // The check date is stored although the check failed, and no version is marked as skipped.
    EXPECT_EQ(fixture.entry(), (nlohmann::json{{"previous_check_date", "2026-03-10T09:30:00Z"},
                                               {"skip_version", nullptr}}));
}

// Both settings are judged when the client is created, before a check is made. Each half changes
// one setting and leaves the other valid, so each message can have only one cause.
TEST_F(HttpsUpdateTest, SetupRefusesAnInsecureEndpointOrABadKey) {
    auto http = settings("http://127.0.0.1/latest.json");
    EXPECT_EQ(create_https_update_client(http, platform_install_layer()).error(),
              "The update endpoint is not an https address: http://127.0.0.1/latest.json");
    auto bad_key = settings(update_server().url(manifest_path));
    bad_key.public_key = "bm90IGEga2V5";
    EXPECT_EQ(create_https_update_client(bad_key, platform_install_layer()).error(),
              "The update public key is not a minisign public key.");
}

// Creating the client fails when the key does not parse, so a build setting in the wrong form
// would stop every update check.
TEST(BuildSettingsKeyTest, ThePlaceholderKeyIsAMinisignPublicKey) {
    EXPECT_TRUE(minisign::PublicKey::parse(context::build_settings().updater_pubkey));
}

}  // namespace
}  // namespace nivra::updater
