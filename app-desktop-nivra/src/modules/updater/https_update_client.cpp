/*
 * Checks a server for a newer release and installs it once its signature verifies. The factory
 * refuses a bad endpoint, public key or running version up front, so a client that exists holds
 * parsed values. check fetches the manifest and returns a release only when it is newer than the
 * running version; download_and_install then takes such a release and downloads, verifies and
 * hands over the package in that order. Failures of these steps come back as text.
 */
#include "app_desktop_nivra/modules/updater/https_update_client.h"

#include <fmt/format.h>

#include "app_desktop_nivra/modules/updater/minisign.h"
#include "context/semver.h"
#include "private_folder.h"
#include "shared/components/http/https_client.h"

namespace nivra::updater {

namespace {

constexpr long max_redirects = 10;
constexpr long status_ok = 200;
constexpr std::string_view package_name = "update-package";

bool is_https(std::string_view url) {
    return url.starts_with("https://");
}

std::unexpected<std::string> bad_status(long status) {
    return std::unexpected(fmt::format("The update server answered with HTTP status {}.", status));
}

std::unexpected<std::string> signature_failure(minisign::SignatureError error) {
    return std::unexpected(std::string(minisign::to_text(error)));
}

class HttpsUpdateClient final : public UpdateClient {
  public:
    HttpsUpdateClient(HttpsUpdateSettings settings, minisign::PublicKey key,
                      context::SemVer running, std::unique_ptr<InstallLayer> install)
        : settings_(std::move(settings)),
          key_(key),
          running_(std::move(running)),
          install_(std::move(install)) {}

    // An empty optional means there is nothing to install, which is a success and not an error.
    std::expected<std::optional<Release>, std::string> check() override {
        const auto response = https::get(settings_.endpoint, options(settings_.manifest_timeout));
        if (!response) {
            return std::unexpected(response.error().text);
        }
        if (response->status != status_ok) {
            return bad_status(response->status);
        }
        auto release = release_manifest::parse(response->body, settings_.platform);
        if (!release) {
            return std::unexpected(release.error());
        }
        const auto offered = context::SemVer::parse(release->version);
        if (!offered) {
            return std::unexpected(fmt::format(
                "The update manifest is not valid: \"{}\" is not a version.", release->version));
        }
        // An equal or older version is no update: with 1.4.0 running, 1.4.0 and 1.3.9 give an
        // empty result and 1.5.0 gives the release.
        if (*offered <= running_) {
            return std::optional<Release>();
        }
        return std::optional<Release>(std::move(*release));
    }

    std::expected<void, std::string> download_and_install(const Release& release) override {
        if (!is_https(release.url)) {
            return std::unexpected("The update package is not offered over https: " + release.url);
        }
        // Parsed before the download, so a malformed signature costs no transfer.
        const auto signature = minisign::Signature::parse(release.signature);
        if (!signature) {
            return signature_failure(signature.error());
        }
        // The folder is removed when this function returns, on success as on failure, so install
        // must be finished with the package file by then.
        auto folder = PrivateFolder::create(settings_.download_parent);
        if (!folder) {
            return std::unexpected("Could not make a folder for the update: " + folder.error());
        }
        const auto package = folder->path() / package_name;
        const auto status =
            https::download(release.url, package, options(settings_.download_timeout));
        if (!status) {
            return std::unexpected(status.error().text);
        }
        // A reply such as 404 is a completed transfer, so the status needs its own check before
        // the file counts as the package.
        if (*status != status_ok) {
            return bad_status(*status);
        }
        // Must stay ahead of install: this is the only step here that ties the downloaded bytes to
        // the key.
        if (auto verified = minisign::verify_file(key_, *signature, package); !verified) {
            return signature_failure(verified.error());
        }
        return install_->install(package);
    }

    void restart() override { install_->restart(); }

  private:
    https::ClientOptions options(std::chrono::milliseconds timeout) const {
        return https::ClientOptions{timeout, max_redirects, settings_.ca_file};
    }

    HttpsUpdateSettings settings_;
    minisign::PublicKey key_;
    context::SemVer running_;
    std::unique_ptr<InstallLayer> install_;
};

}  // namespace

std::expected<std::unique_ptr<UpdateClient>, std::string> create_https_update_client(
    HttpsUpdateSettings settings, std::unique_ptr<InstallLayer> install) {
    if (!is_https(settings.endpoint)) {
        return std::unexpected("The update endpoint is not an https address: " + settings.endpoint);
    }
    const auto key = minisign::PublicKey::parse(settings.public_key);
    if (!key) {
        return signature_failure(key.error());
    }
    auto running = context::SemVer::parse(settings.running_version);
    if (!running) {
        return std::unexpected("The running version is not a version: " + settings.running_version);
    }
    // settings can be moved here because the key and the version were already parsed into objects
    // of their own.
    return std::make_unique<HttpsUpdateClient>(std::move(settings), *key, std::move(*running),
                                               std::move(install));
}

}  // namespace nivra::updater
