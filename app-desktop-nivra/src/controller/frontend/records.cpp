/*
 * Converts between JSON and the plain records used by the frontend controllers. When reading, the
 * members of an object are first lined up with a list of field names, then a function for that
 * record takes them by position and stops at the first one it refuses; refusals travel as strings.
 * When writing, each record becomes an ordered JSON object, nested records included, which is then
 * turned into compact or indented text. The start-up script is built from that indented text.
 */
#include "app_desktop_nivra/controller/frontend/records.h"

#include <array>
#include <string_view>

#include "modules/json_record.h"

namespace nivra::controller::frontend::records {

namespace {

using Fields = std::vector<const nlohmann::json*>;

// A null pointer stands for a member the object lacks. It is treated the same as a member that is
// there with the JSON value null.
bool present(const nlohmann::json* value) {
    return value != nullptr && !value->is_null();
}

// Absent and null both give an empty optional, which is a success. A value that read_string
// refuses is still an error and is not taken for an absent one.
std::expected<std::optional<std::string>, std::string> optional_text(const nlohmann::json* value) {
    if (!present(value)) {
        return std::nullopt;
    }
    auto text = json_record::read_string(*value);
    if (!text) {
        return std::unexpected(text.error());
    }
    return std::move(*text);
}

// Only an absent member is reported as missing. Unlike in optional_text, a JSON null is passed on
// to read_string, which decides on it.
std::expected<std::string, std::string> required_text(const nlohmann::json* value,
                                                      std::string_view name) {
    if (value == nullptr) {
        return std::unexpected(json_record::missing_field(name));
    }
    return json_record::read_string(*value);
}

// Reads every field in order; the first refusal wins.
template <typename Record, std::size_t N, typename Fill>
std::expected<Record, std::string> read(const nlohmann::json& value, std::string_view record_name,
                                        const std::array<std::string_view, N>& names,
                                        Duplicates duplicates, Fill fill) {
    // The result holds one pointer per entry of names, in the same order, so the indexes used in
    // each fill function must follow its names array. Reordering the names without the indexes
    // would put values into the wrong fields.
    auto fields = json_record::members(value, record_name, names, duplicates);
    if (!fields) {
        return std::unexpected(fields.error());
    }
    // Filled field by field. When a later field is refused, this partly filled record is dropped
    // and the caller gets the error alone.
    Record record;
    if (auto error = fill(*fields, record)) {
        return std::unexpected(std::move(*error));
    }
    return record;
}

// Stores a read value, or gives its refusal.
template <typename T, typename Target>
std::optional<std::string> take(std::expected<T, std::string> read, Target& target) {
    // The sense is turned round compared with the expected it is given: an empty optional means
    // success and a value is the error text. That lets the fill functions write "if (auto error =
    // take(...)) return error;" and return the last take directly.
    if (!read) {
        return std::move(read.error());
    }
    target = std::move(*read);
    return std::nullopt;
}

// An empty optional becomes JSON null, so the key stays in the output and the reader always finds
// it.
nlohmann::ordered_json optional_json(const std::optional<std::string>& text) {
    return text ? nlohmann::ordered_json(*text) : nlohmann::ordered_json(nullptr);
}

}  // namespace

// Only id is required. An object with id 7 and a null filter gives id 7 with filter and select
// both empty.
std::expected<CurrentDocument, std::string> read_current_document(const nlohmann::json& value,
                                                                  Duplicates duplicates) {
    static constexpr std::array<std::string_view, 3> names = {"id", "filter", "select"};
    return read<CurrentDocument>(
        value, "CurrentDocument", names, duplicates,
        [](const Fields& fields, CurrentDocument& record) -> std::optional<std::string> {
            // The pointer has to be tested before it is dereferenced, because read_u64 works on a
            // value and has no way to see an absent member.
            if (fields[0] == nullptr) {
                return json_record::missing_field("id");
            }
            if (auto error = take(json_record::read_u64(*fields[0]), record.id)) {
                return error;
            }
            if (auto error = take(optional_text(fields[1]), record.filter)) {
                return error;
            }
            return take(optional_text(fields[2]), record.select);
        });
}

// No field is required: each one that is absent or null is left empty in the record.
std::expected<DocumentLink, std::string> read_document_link(const nlohmann::json& value,
                                                            Duplicates duplicates) {
    static constexpr std::array<std::string_view, 3> names = {"document", "filter", "select"};
    return read<DocumentLink>(
        value, "DocumentLink", names, duplicates,
        [](const Fields& fields, DocumentLink& record) -> std::optional<std::string> {
            if (auto error = take(optional_text(fields[0]), record.document)) {
                return error;
            }
            if (auto error = take(optional_text(fields[1]), record.filter)) {
                return error;
            }
            return take(optional_text(fields[2]), record.select);
        });
}

// All three texts are required and are checked in the order of names, so a form lacking both email
// and message is refused for email.
std::expected<SubmitFeedback, std::string> read_submit_feedback(const nlohmann::json& value,
                                                                Duplicates duplicates) {
    static constexpr std::array<std::string_view, 3> names = {"email", "subject", "message"};
    return read<SubmitFeedback>(
        value, "SubmitFeedback", names, duplicates,
        [](const Fields& fields, SubmitFeedback& record) -> std::optional<std::string> {
            // Taking the name from the same index as the field keeps the error text in step with
            // the member it is about. The array is static, so the lambda can use it without
            // capturing it.
            if (auto error = take(required_text(fields[0], names[0]), record.email)) {
                return error;
            }
            if (auto error = take(required_text(fields[1], names[1]), record.subject)) {
                return error;
            }
            return take(required_text(fields[2], names[2]), record.message);
        });
}

// Both settings may be absent or null. The empty optional is passed on in the record, leaving its
// meaning to the code that saves the settings.
std::expected<SubmitUserSettings, std::string> read_submit_user_settings(
    const nlohmann::json& value, Duplicates duplicates) {
    static constexpr std::array<std::string_view, 2> names = {"documents_directory", "editor"};
    return read<SubmitUserSettings>(
        value, "SubmitUserSettings", names, duplicates,
        [](const Fields& fields, SubmitUserSettings& record) -> std::optional<std::string> {
            if (auto error = take(optional_text(fields[0]), record.documents_directory)) {
                return error;
            }
            return take(optional_text(fields[1]), record.editor);
        });
}

nlohmann::ordered_json to_json(const AppSettings& settings) {
    nlohmann::ordered_json json;
    json["debug"] = settings.debug;
    json["metrics"] = settings.metrics;
    json["trace"] = settings.trace;
    return json;
}

// The keys come out in the order they are assigned. With plain nlohmann::json they would be
// sorted, which would put headings before id.
nlohmann::ordered_json to_json(const DocumentDetails& details) {
    nlohmann::ordered_json json;
    json["id"] = details.id;
    json["name"] = details.name;
    json["headings"] = details.headings;
    return json;
}

// A filter or selection that is not set is written as null and not left out.
nlohmann::ordered_json to_json(const DocumentViewState& state) {
    nlohmann::ordered_json json;
    json["filter"] = optional_json(state.filter);
    json["select"] = optional_json(state.select);
    json["errors"] = state.errors;
    return json;
}

// Nests the two objects built by the overloads above, so a change to either of them shows up here
// too.
nlohmann::ordered_json to_json(const DocumentSettings& settings) {
    nlohmann::ordered_json json;
    json["details"] = to_json(settings.details);
    json["state"] = to_json(settings.state);
    return json;
}

nlohmann::ordered_json to_json(const SectionContent& section) {
    nlohmann::ordered_json json;
    json["id"] = section.id;
    json["level"] = section.level;
    json["name"] = optional_json(section.name);
    json["content"] = section.content;
    return json;
}

nlohmann::ordered_json to_json(const SearchHit& hit) {
    nlohmann::ordered_json json;
    json["id"] = hit.id;
    json["level"] = hit.level;
    return json;
}

// An indent of -1 puts everything on one line. Non-ASCII characters are written as they are, and
// bytes that are not valid UTF-8 are replaced; with the library's default handler, dump would
// throw on them.
std::string compact(const nlohmann::ordered_json& value) {
    return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// Same handling of characters as compact, but spread over several lines with two spaces for each
// level.
std::string pretty(const nlohmann::ordered_json& value) {
    return value.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// Produces two JavaScript constants. The JSON text is placed directly after the equals sign, where
// it is read as an object literal and needs no parsing by the page. Without a document,
// DOCUMENT_SETTINGS is still declared but is undefined, so a page can test it without a reference
// error.
std::string init_script(const AppSettings& app, const std::optional<DocumentSettings>& document) {
    std::string script = "const APP_SETTINGS = ";
    script += pretty(to_json(app));
    script += ";\nconst DOCUMENT_SETTINGS = ";
    script += document ? pretty(to_json(*document)) : std::string("undefined");
    script += ";\n";
    return script;
}

}  // namespace nivra::controller::frontend::records
