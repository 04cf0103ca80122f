// Writes the generated C++ source of an asset table. The text depends only on the files, so a
// rebuild of the same front end gives the same bytes.
#pragma once

#include <string>
#include <string_view>

#include "asset_files.h"
#include "perfect_hash_builder.h"

namespace nivra::embedder {

// The source defines `const nivra::shell::assets::AssetTableData& <name_space>::<function>()`.
std::string write_source(const AssetFiles& assets, const PerfectHash& hash,
                         std::string_view name_space, std::string_view function);

}  // namespace nivra::embedder
