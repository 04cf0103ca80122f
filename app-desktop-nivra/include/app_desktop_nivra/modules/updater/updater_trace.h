#pragma once

// Trace lines around each operation of another updater, under the module name "updater". The
// check's duration includes the user's answer and the download.

#include <memory>

#include "app_desktop_nivra/modules/updater/updater.h"

namespace nivra::updater {

class UpdaterTrace final : public Updater {
  public:
    explicit UpdaterTrace(std::unique_ptr<Updater> inner) : inner_(std::move(inner)) {}

    std::string check_for_updates(const shell::AppHandle& app) override;
    void reset_after_update() override;

    const Updater& inner() const { return *inner_; }

  private:
    std::unique_ptr<Updater> inner_;
};

}  // namespace nivra::updater
