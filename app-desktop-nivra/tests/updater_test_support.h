#pragma once

// What the update check's tests share: a runtime settings store over a temporary file, a
// shell without a display that shows dialogs, a fixed "now", and an install layer that takes
// every package and remembers it.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app_desktop_nivra/modules/updater/install_layer.h"
#include "app_settings/configure/settings_factory.h"
#include "shared/utils/dates.h"
#include "testing/fake_shell.h"
#include "testing/temp_dir.h"

namespace nivra::updater::test {

// The instant of an RFC 3339 text, in the process's zone.
inline LocalDateTime at(std::string_view text) {
    return dates::parse_rfc3339(text).value();
}

class RecordingInstallLayer final : public InstallLayer {
  public:
    struct Record {
        // The bytes of each package when it was handed over, and whether a restart followed.
        std::vector<std::string> packages;
        std::vector<std::filesystem::path> paths;
        // Who could reach the package's folder while it was handed over.
        std::vector<std::filesystem::perms> folder_permissions;
        int restarts = 0;
    };

    explicit RecordingInstallLayer(std::shared_ptr<Record> record) : record_(std::move(record)) {}

    std::expected<void, std::string> install(const std::filesystem::path& package) override {
        record_->paths.push_back(package);
        record_->folder_permissions.push_back(
            std::filesystem::status(package.parent_path()).permissions());
        std::ifstream in(package, std::ios::binary);
        record_->packages.emplace_back(std::istreambuf_iterator<char>(in),
                                       std::istreambuf_iterator<char>());
        return {};
    }
    void restart() override { ++record_->restarts; }

  private:
    std::shared_ptr<Record> record_;
};

class UpdaterFixture {
  public:
    UpdaterFixture()
        : store_(settings_factory::create({dir_.file("runtime.yaml"), std::nullopt})),
          shell_(make_shell()) {}
    ~UpdaterFixture() { shell_->runtime().shutdown(); }

    const std::shared_ptr<SettingsStore>& store() const { return store_; }
    testing::FakeShell& shell() { return *shell_; }
    shell::AppHandle app() { return shell_->app(); }
    const testing::TempDir& dir() const { return dir_; }

    // The "updater" entry as the store holds it; null when there is none.
    nlohmann::json entry() const {
        const auto value = store_->get("updater");
        return value ? *value : nlohmann::json();
    }

  private:
    static std::shared_ptr<testing::FakeShell> make_shell() {
        testing::FakeShellBuilder builder;
        builder.dialogs();
        return builder.build_fake(testing::allow_all_context());
    }

    testing::TempDir dir_;
    std::shared_ptr<SettingsStore> store_;
    std::shared_ptr<testing::FakeShell> shell_;
};

}  // namespace nivra::updater::test
