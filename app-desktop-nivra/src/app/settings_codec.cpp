/*
 * Converts the user and session settings to YAML text and back. Parsing loads the text into a node
 * tree, indexes each mapping in a Record and copies the members into the settings through typed
 * readers; the first error ends it and carries a position in the text. Formatting emits the
 * members in a fixed order, and finish turns the emitter's state into text or an error. The keys
 * are spelled out separately on both sides and must stay the same, or a saved file no longer reads
 * back.
 */
#include "settings_codec.h"

#include <map>

#include <fmt/format.h>
#include <yaml-cpp/yaml.h>

#include "shared/components/codec/yaml_scalars.h"

namespace nivra::app::settings_codec {

namespace {

using Result = std::optional<YAML::Exception>;

// Names what was found, for the error text. A scalar is quoted with its content, a sequence or map
// is named only by its kind.
std::string describe(const YAML::Node& node) {
    switch (node.Type()) {
        case YAML::NodeType::Null:
            return "null";
        case YAML::NodeType::Scalar:
            return fmt::format("scalar `{}`", node.Scalar());
        case YAML::NodeType::Sequence:
            return "sequence";
        case YAML::NodeType::Map:
            return "map";
        case YAML::NodeType::Undefined:
            break;
    }
    return "nothing";
}

// The scalar `abc` where a boolean belongs gives "invalid type: scalar `abc`, expected a boolean",
// marked with the node's position.
YAML::Exception invalid_type(const YAML::Node& node, std::string_view expected) {
    return YAML::Exception(node.Mark(),
                           fmt::format("invalid type: {}, expected {}", describe(node), expected));
}

// The members of one mapping that a record reads, by key. Keys the record does not know
// are skipped with their values; repeated keys never get here (the loader rejects them).
class Record {
  public:
    Record(const YAML::Node& node, std::string_view name) : node_(node), name_(name) {}

    // Must succeed before any reader is called: until then members_ is empty and required members
    // would be reported as missing. As everywhere here, an empty Result means success, so `if
    // (auto error = ...)` is entered on failure.
    Result open() {
        if (!node_.IsMap()) {
            return invalid_type(node_, fmt::format("struct {}", name_));
        }
        for (const auto& entry : node_) {
            // An entry whose key cannot be read as text is skipped like an unknown one.
            if (const auto key = yaml_scalars::read_text(entry.first)) {
                members_.emplace(*key, entry.second);
            }
        }
        return std::nullopt;
    }

    // The member's value, or none when the key is absent.
    std::optional<YAML::Node> find(const std::string& key) const {
        const auto found = members_.find(key);
        if (found == members_.end()) {
            return std::nullopt;
        }
        return found->second;
    }

    // An absent member has no position of its own, so the error points at the mapping that should
    // hold it.
    Result missing(std::string_view key) const {
        return YAML::Exception(node_.Mark(),
                               fmt::format("missing field `{}` of struct {}", key, name_));
    }

    // For a required text. `out` is assigned only after the value was read, so an error leaves it
    // unchanged.
    Result text(const std::string& key, std::string& out) const {
        const auto value = find(key);
        if (!value) {
            return missing(key);
        }
        const auto text = yaml_scalars::read_text(*value);
        if (!text) {
            return invalid_type(*value, "a string");
        }
        out = *text;
        return std::nullopt;
    }

    // Absent and null both mean none.
    Result optional_text(const std::string& key, std::optional<std::string>& out) const {
        const auto value = find(key);
        if (!value || value->IsNull()) {
            // Clears a value that `out` may already hold, so that none in the file is none in the
            // record.
            out.reset();
            return std::nullopt;
        }
        const auto text = yaml_scalars::read_text(*value);
        if (!text) {
            return invalid_type(*value, "a string or null");
        }
        out = *text;
        return std::nullopt;
    }

    Result unsigned_integer(const std::string& key, std::uint64_t& out) const {
        return typed(key, out, yaml_scalars::read_uint, "u64");
    }
    Result number(const std::string& key, double& out) const {
        return typed(key, out, yaml_scalars::read_double, "f64");
    }
    // Chosen by overload for float fields. The value is read as a double, because that is what the
    // reader yields, and then narrowed; only the error text speaks of f32.
    Result number(const std::string& key, float& out) const {
        double value = 0;
        if (auto error = typed(key, value, yaml_scalars::read_double, "f32")) {
            return error;
        }
        out = static_cast<float>(value);
        return std::nullopt;
    }
    Result boolean(const std::string& key, bool& out) const {
        return typed(key, out, yaml_scalars::read_bool, "a boolean");
    }

  private:
    // The shared path of the required scalar members. The reader returns an empty optional when
    // the node does not hold its type, which becomes an error naming `expected`; a missing key is
    // reported separately.
    template <typename T, typename Reader>
    Result typed(const std::string& key, T& out, Reader reader, std::string_view expected) const {
        const auto value = find(key);
        if (!value) {
            return missing(key);
        }
        const auto typed_value = reader(*value);
        if (!typed_value) {
            return invalid_type(*value, expected);
        }
        out = *typed_value;
        return std::nullopt;
    }

    // Held by reference, so the node must outlive the record. In this code both last only for one
    // read function, while parse keeps the document alive.
    const YAML::Node& node_;
    std::string_view name_;
    std::map<std::string, YAML::Node, std::less<>> members_;
};

// Only the monitor may be absent or null; the other members are required. They are checked in this
// order, so with several bad members the first one here is reported. On an error `window` may be
// partly filled.
Result read_window(const YAML::Node& node, Window& window) {
    Record record(node, "Window");
    if (auto error = record.open()) {
        return error;
    }
    if (auto error = record.optional_text("monitor", window.monitor)) {
        return error;
    }
    if (auto error = record.number("x", window.x)) {
        return error;
    }
    if (auto error = record.number("y", window.y)) {
        return error;
    }
    if (auto error = record.number("width", window.width)) {
        return error;
    }
    if (auto error = record.number("height", window.height)) {
        return error;
    }
    return record.boolean("maximized", window.maximized);
}

// Gives either a completely read record or an error: settings that were only partly filled when
// `read` failed are dropped here and never reach the caller.
template <typename Settings>
std::expected<Settings, YAML::Exception> parse(std::string_view text,
                                               Result (*read)(const YAML::Node&, Settings&)) {
    auto document = yaml_scalars::load(text);
    if (!document) {
        return std::unexpected(std::move(document.error()));
    }
    Settings settings;
    if (auto error = read(*document, settings)) {
        return std::unexpected(std::move(*error));
    }
    return settings;
}

Result read_user_settings(const YAML::Node& node, UserSettings& settings) {
    Record record(node, "UserSettings");
    if (auto error = record.open()) {
        return error;
    }
    if (auto error = record.text("documents_directory", settings.documents_directory)) {
        return error;
    }
    if (auto error = record.optional_text("editor", settings.editor)) {
        return error;
    }
    // The number is stored as read; no value is refused or converted here.
    return record.unsigned_integer("schema", settings.schema);
}

Result read_session_settings(const YAML::Node& node, SessionSettings& settings) {
    Record record(node, "SessionSettings");
    if (auto error = record.open()) {
        return error;
    }
    const auto window = record.find("window");
    if (!window) {
        return record.missing("window");
    }
    // A window that is present but not a mapping passes the check above and fails in here: null
    // gives "invalid type: null, expected struct Window".
    if (auto error = read_window(*window, settings.window)) {
        return error;
    }
    return record.number("zoom", settings.zoom);
}

// No value is written as an explicit null, so the key stays in the file; optional_text reads it
// back as none.
void emit_optional_text(YAML::Emitter& out, const std::optional<std::string>& text) {
    if (text) {
        yaml_scalars::emit_text(out, *text);
    } else {
        yaml_scalars::emit_null(out);
    }
}

// The emitter records an error in its state instead of throwing, so one check after the last
// output covers all of them. The error has no place in a source text, hence the null mark. The
// line feed is added because the emitter's text does not end with one.
std::expected<std::string, YAML::Exception> finish(const YAML::Emitter& out) {
    if (!out.good()) {
        return std::unexpected(YAML::Exception(YAML::Mark::null_mark(), out.GetLastError()));
    }
    return std::string(out.c_str()) + "\n";
}

}  // namespace

std::expected<UserSettings, YAML::Exception> parse_user_settings(std::string_view text) {
    return parse<UserSettings>(text, read_user_settings);
}

std::expected<SessionSettings, YAML::Exception> parse_session_settings(std::string_view text) {
    return parse<SessionSettings>(text, read_session_settings);
}

std::expected<std::string, YAML::Exception> format_user_settings(const UserSettings& settings) {
    YAML::Emitter out;
    out << YAML::BeginMap;
    out << YAML::Key << "documents_directory" << YAML::Value;
    yaml_scalars::emit_text(out, settings.documents_directory);
    out << YAML::Key << "editor" << YAML::Value;
    emit_optional_text(out, settings.editor);
    out << YAML::Key << "schema" << YAML::Value << settings.schema;
    out << YAML::EndMap;
    return finish(out);
}

std::expected<std::string, YAML::Exception> format_session_settings(
    const SessionSettings& settings) {
    const auto& window = settings.window;
    YAML::Emitter out;
    out << YAML::BeginMap;
    out << YAML::Key << "window" << YAML::Value << YAML::BeginMap;
    out << YAML::Key << "monitor" << YAML::Value;
    emit_optional_text(out, window.monitor);
    // The list fixes the order of the four numbers in the file. Reading goes by key, so another
    // order would still parse.
    for (const auto& [key, value] : {std::pair<const char*, double>{"x", window.x},
                                     {"y", window.y},
                                     {"width", window.width},
                                     {"height", window.height}}) {
        out << YAML::Key << key << YAML::Value;
        yaml_scalars::emit_double(out, value);
    }
    out << YAML::Key << "maximized" << YAML::Value << window.maximized;
    // Closes the nested window mapping, so that zoom is written beside it, where
    // read_session_settings looks for it.
    out << YAML::EndMap;
    out << YAML::Key << "zoom" << YAML::Value;
    // Emitted as a float: widened to double, 1.1f is about 1.10000002384, digits that the setting
    // never had.
    yaml_scalars::emit_float(out, settings.zoom);
    out << YAML::EndMap;
    return finish(out);
}

}  // namespace nivra::app::settings_codec
