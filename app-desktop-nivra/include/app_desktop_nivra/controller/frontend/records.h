#pragma once

// The records that cross the bridge between the pages and the back end. Readers take the JSON
// value under a command's argument key and refuse it with a fixed reason; writers give the
// compact form of command answers and the pretty form of the window init script. Writing
// never fails: text that is not valid UTF-8 (file names on Linux) is written with U+FFFD.

#include <cstdint>
#include <expected>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/data/types/document_link.h"

namespace nivra::controller::frontend::records {

// --- Read from command arguments ------------------------------------------------------

// The document a page shows: its id in the store, the filter text and the selected section.
struct CurrentDocument {
    std::uint64_t id = 0;
    std::optional<std::string> filter;
    std::optional<std::string> select;
    bool operator==(const CurrentDocument&) const = default;
};

struct SubmitFeedback {
    std::string email;
    std::string subject;
    std::string message;
    bool operator==(const SubmitFeedback&) const = default;
};

struct SubmitUserSettings {
    std::optional<std::string> documents_directory;
    std::optional<std::string> editor;
    bool operator==(const SubmitUserSettings&) const = default;
};

// Each takes the value and the keys that the raw argument text repeats inside it (in text
// order); the error is the refusal reason.
using Duplicates = std::span<const std::string>;
std::expected<CurrentDocument, std::string> read_current_document(const nlohmann::json& value,
                                                                  Duplicates duplicates = {});
std::expected<DocumentLink, std::string> read_document_link(const nlohmann::json& value,
                                                            Duplicates duplicates = {});
std::expected<SubmitFeedback, std::string> read_submit_feedback(const nlohmann::json& value,
                                                                Duplicates duplicates = {});
std::expected<SubmitUserSettings, std::string> read_submit_user_settings(
    const nlohmann::json& value, Duplicates duplicates = {});

// --- Written to the pages -------------------------------------------------------------

// The engine's run flags.
struct AppSettings {
    bool debug = false;
    bool metrics = false;
    bool trace = false;
    bool operator==(const AppSettings&) const = default;
};

struct DocumentDetails {
    std::uint64_t id = 0;
    std::string name;
    // Whether the page shows the headings pane.
    bool headings = false;
    bool operator==(const DocumentDetails&) const = default;
};

struct DocumentViewState {
    std::optional<std::string> filter;
    std::optional<std::string> select;
    std::vector<std::string> errors;
    bool operator==(const DocumentViewState&) const = default;
};

struct DocumentSettings {
    DocumentDetails details;
    DocumentViewState state;
    bool operator==(const DocumentSettings&) const = default;
};

struct SectionContent {
    std::uint64_t id = 0;
    // 1 to 6.
    std::uint8_t level = 1;
    std::optional<std::string> name;
    std::string content;
    bool operator==(const SectionContent&) const = default;
};

struct SearchHit {
    std::uint64_t id = 0;
    std::uint8_t level = 1;
    bool operator==(const SearchHit&) const = default;
};

// Fields in record order.
nlohmann::ordered_json to_json(const AppSettings& settings);
nlohmann::ordered_json to_json(const DocumentDetails& details);
nlohmann::ordered_json to_json(const DocumentViewState& state);
nlohmann::ordered_json to_json(const DocumentSettings& settings);
nlohmann::ordered_json to_json(const SectionContent& section);
nlohmann::ordered_json to_json(const SearchHit& hit);

// No blanks or line breaks.
std::string compact(const nlohmann::ordered_json& value);
// Two-blank indent, one pair per line.
std::string pretty(const nlohmann::ordered_json& value);

template <typename Record>
std::string compact(const std::vector<Record>& records) {
    auto array = nlohmann::ordered_json::array();
    for (const auto& record : records) {
        array.push_back(to_json(record));
    }
    return compact(array);
}

// The init script of a document window: the two page constants APP_SETTINGS and
// DOCUMENT_SETTINGS ("undefined" for a window without a document), each closed by ";" and a
// line feed.
std::string init_script(const AppSettings& app, const std::optional<DocumentSettings>& document);

}  // namespace nivra::controller::frontend::records
