#pragma once

// JSON values as YAML text, under the strict scalar rules of yaml_scalars: objects become
// block mappings, arrays sequences; numbers, booleans and null plain scalars; text is
// double-quoted where it would otherwise read back as another type. Reading types only plain
// scalars, so every JSON value comes back as it went in.

#include <expected>
#include <string>
#include <string_view>

#include <yaml-cpp/exceptions.h>
#include <nlohmann/json.hpp>

#include "shared/components/codec/codec.h"

namespace nivra {

namespace data_codec {

// The value as one YAML document, ending with a line break.
std::string to_yaml(const nlohmann::json& value);
// One YAML document as a JSON value; an empty text is null. Mapping keys must be scalars and
// are taken as text.
std::expected<nlohmann::json, YAML::Exception> from_yaml(std::string_view text);

}  // namespace data_codec

// The settings file as a YAML mapping from the setting keys to their values. An empty file
// holds no settings. Decoding fails with StoreError::Codec "YAML deserialization failed: "
// and the reader's error text (also for text that is not UTF-8 or not a mapping).
class YamlCodec final : public Codec {
  public:
    std::string encode(const SettingsValues& values) const override;
    std::expected<SettingsValues, StoreError> decode(std::string_view bytes) const override;
};

}  // namespace nivra
