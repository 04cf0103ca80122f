/*
 * Converts JSON values to YAML text and back, and builds the settings codec on the same two paths.
 * Writing walks a value recursively into one emitter, whose text is taken out once the outermost
 * collection or scalar is closed. Reading checks the encoding, loads a node tree, then turns that
 * tree into JSON recursively. Text and number rules come from yaml_scalars in both directions.
 * Read failures travel back as values, while a failed write throws.
 */
#include "shared/components/codec/data_codec.h"

#include <stdexcept>

#include <fmt/format.h>
#include <yaml-cpp/yaml.h>

#include "shared/components/codec/yaml_scalars.h"
#include "shared/utils/utf8.h"

namespace nivra {

namespace {

using nlohmann::json;

// Writes one value at the emitter's current position and calls itself for elements. The caller
// must have put the emitter where a value may stand, for instance after YAML::Value in a mapping.
// A discarded value is written as null.
void emit(YAML::Emitter& out, const json& value) {
    switch (value.type()) {
        case json::value_t::null:
        case json::value_t::discarded:
            yaml_scalars::emit_null(out);
            break;
        case json::value_t::boolean:
            out << value.get<bool>();
            break;
        case json::value_t::number_integer:
            out << value.get<std::int64_t>();
            break;
        // Unsigned values have their own case because reading them as signed would wrap:
        // 18446744073709551615 would come out as -1.
        case json::value_t::number_unsigned:
            out << value.get<std::uint64_t>();
            break;
        case json::value_t::number_float:
            yaml_scalars::emit_double(out, value.get<double>());
            break;
        case json::value_t::string:
            yaml_scalars::emit_text(out, value.get_ref<const std::string&>());
            break;
        case json::value_t::array:
            out << YAML::BeginSeq;
            for (const auto& element : value) {
                emit(out, element);
            }
            out << YAML::EndSeq;
            break;
        case json::value_t::binary:
            // Not a JSON kind; written as the sequence of its byte values.
            out << YAML::Flow << YAML::BeginSeq;
            for (const auto byte : value.get_binary()) {
                out << static_cast<unsigned>(byte);
            }
            out << YAML::EndSeq;
            break;
        case json::value_t::object:
            out << YAML::BeginMap;
            for (const auto& [key, element] : value.items()) {
                out << YAML::Key;
                yaml_scalars::emit_text(out, key);
                out << YAML::Value;
                emit(out, element);
            }
            out << YAML::EndMap;
            break;
    }
}

// Call this only after each opened sequence and mapping has been ended. The added line feed ends
// the last line of the text.
std::string finish(const YAML::Emitter& out) {
    if (!out.good()) {
        // JSON values always have a YAML form; a failing emitter is a broken invariant.
        throw std::logic_error("Serialization should not fail for well-formed types.");
    }
    return std::string(out.c_str()) + "\n";
}

json scalar_to_json(const YAML::Node& node) {
    const std::string& text = node.Scalar();
    // A scalar that is not plain, such as a quoted "12", stays text; only plain scalars are
    // resolved to other types.
    if (!yaml_scalars::is_plain(node)) {
        return text;
    }
    switch (yaml_scalars::resolve_plain(text)) {
        case yaml_scalars::PlainKind::null:
            return nullptr;
        case yaml_scalars::PlainKind::boolean:
            // Dereferenced without a test, so parse_bool must accept every text that resolve_plain
            // classes as boolean. The floating case relies on parse_double in the same way.
            return *yaml_scalars::parse_bool(text);
        case yaml_scalars::PlainKind::integer:
            // The order matters: signed first, unsigned for what does not fit, double last.
            // 9223372036854775808 is one above the signed maximum and so becomes an unsigned
            // number.
            if (const auto value = yaml_scalars::parse_int(text)) {
                return *value;
            }
            if (const auto value = yaml_scalars::parse_uint(text)) {
                return *value;
            }
            // Beyond 64 bits: kept as the nearest double, as a JSON reader does.
            if (const auto value = yaml_scalars::parse_double(text)) {
                return *value;
            }
            return text;
        case yaml_scalars::PlainKind::floating:
            return *yaml_scalars::parse_double(text);
        case yaml_scalars::PlainKind::text:
            return text;
    }
    return text;
}

// The node has passed yaml_scalars::check_structure: no repeated keys, bounded depth and size.
std::expected<json, YAML::Exception> to_json(const YAML::Node& node) {
    if (node.IsNull()) {
        return nullptr;
    }
    if (node.IsScalar()) {
        return scalar_to_json(node);
    }
    if (node.IsSequence()) {
        // Created explicitly as an array, so that an empty sequence gives [] and not null; the
        // mapping below does the same with {}.
        json array = json::array();
        for (const auto& element : node) {
            auto value = to_json(element);
            // The first failure ends the whole conversion and is handed up unchanged; no partial
            // value is returned.
            if (!value) {
                return value;
            }
            array.push_back(std::move(*value));
        }
        return array;
    }
    json object = json::object();
    for (const auto& entry : node) {
        // JSON object keys are strings, so a key is read as text and not resolved to a number or
        // boolean.
        auto key = yaml_scalars::read_text(entry.first);
        if (!key) {
            return std::unexpected(
                YAML::Exception(entry.first.Mark(), "a mapping key must be a scalar"));
        }
        auto value = to_json(entry.second);
        if (!value) {
            return value;
        }
        object.emplace(std::move(*key), std::move(*value));
    }
    return object;
}

}  // namespace

namespace data_codec {

// For example, {"a":[1,2]} gives the line "a:" followed by the indented lines "- 1" and "- 2".
std::string to_yaml(const nlohmann::json& value) {
    YAML::Emitter out;
    emit(out, value);
    return finish(out);
}

std::expected<nlohmann::json, YAML::Exception> from_yaml(std::string_view text) {
    // Checked before parsing so that the error can give a byte offset. There is no line or column
    // yet, hence the null mark.
    if (const auto offset = utf8::first_invalid(text)) {
        return std::unexpected(YAML::Exception(
            YAML::Mark::null_mark(), fmt::format("invalid UTF-8 at byte offset {}", *offset)));
    }
    const auto root = yaml_scalars::load(text);
    if (!root) {
        return std::unexpected(root.error());
    }
    return to_json(*root);
}

}  // namespace data_codec

// Opens the mapping itself because the settings are not a JSON value; without entries the text is
// "{}" and a line feed.
std::string YamlCodec::encode(const SettingsValues& values) const {
    YAML::Emitter out;
    out << YAML::BeginMap;
    for (const auto& [key, value] : values) {
        out << YAML::Key;
        yaml_scalars::emit_text(out, key);
        out << YAML::Value;
        emit(out, value);
    }
    out << YAML::EndMap;
    return finish(out);
}

std::expected<SettingsValues, StoreError> YamlCodec::decode(std::string_view bytes) const {
    const auto failed = [](std::string_view reason) {
        return std::unexpected(
            StoreError::codec(fmt::format("YAML deserialization failed: {}", reason)));
    };
    auto value = data_codec::from_yaml(bytes);
    if (!value) {
        return failed(value.error().what());
    }
    // A document that holds only null counts as empty settings, not as an error. This test must
    // precede the object test, which would reject null as a scalar.
    if (value->is_null()) {
        return SettingsValues{};
    }
    if (!value->is_object()) {
        return failed(fmt::format("expected a mapping at the top level, found {}",
                                  value->is_array() ? "a sequence" : "a scalar"));
    }
    SettingsValues values;
    // The mutable reference to the object's own map lets each element be moved out; keys are const
    // there and are copied.
    for (auto& [key, element] : value->get_ref<nlohmann::json::object_t&>()) {
        values.emplace(key, std::move(element));
    }
    return values;
}

}  // namespace nivra
