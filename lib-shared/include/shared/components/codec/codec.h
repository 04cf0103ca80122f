#pragma once

// How a settings store turns its values into the bytes of its file and back.

#include <expected>
#include <map>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "shared/errors/store_error.h"

namespace nivra {

// Setting keys to JSON values. std::map keeps the keys in ascending byte order, the order in
// which the file lists them (nlohmann::json objects keep the same order at every level).
using SettingsValues = std::map<std::string, nlohmann::json>;

class Codec {
  public:
    virtual ~Codec() = default;

    virtual std::string encode(const SettingsValues& values) const = 0;
    virtual std::expected<SettingsValues, StoreError> decode(std::string_view bytes) const = 0;
};

}  // namespace nivra
