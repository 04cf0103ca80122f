/*
 * Supplies the platform's install layer, which here refuses every package: install ignores the
 * path and returns the fixed unavailable text, so an update stops at that step with an error.
 */
#include "app_desktop_nivra/modules/updater/install_layer.h"

namespace nivra::updater {

namespace {

class UnavailableInstallLayer final : public InstallLayer {
  public:
    std::expected<void, std::string> install(const std::filesystem::path&) override {
        return std::unexpected(std::string(install_unavailable_text));
    }
    // Never reached: no package is ever accepted.
    void restart() override {}
};

}  // namespace

std::unique_ptr<InstallLayer> platform_install_layer() {
    return std::make_unique<UnavailableInstallLayer>();
}

}  // namespace nivra::updater
