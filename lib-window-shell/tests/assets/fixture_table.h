// The fixture front end, compiled in by the real asset embedder at build time.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "window_shell/assets/asset_table.h"

namespace nivra::shell::assets::fixture {

const AssetTableData& table_data();

inline std::filesystem::path folder() {
    return NIVRA_FIXTURE_FOLDER;
}

std::string read_bytes(const std::filesystem::path& path);

inline std::string text_of(const std::vector<std::uint8_t>& bytes) {
    return {bytes.begin(), bytes.end()};
}

}  // namespace nivra::shell::assets::fixture
