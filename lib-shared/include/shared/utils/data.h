#pragma once

// Form validation and the reading of boolean text.

#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nivra {

struct FieldError {
    std::string message;
    std::optional<std::string> field;

    // "field: message", or the message alone.
    std::string to_string() const;
    bool operator==(const FieldError&) const = default;
};

struct ValidationErrors {
    std::vector<FieldError> errors;

    // "Failed Validation: " and the joined messages.
    std::string to_string() const;
    bool operator==(const ValidationErrors&) const = default;
};

namespace data {

bool is_email(std::string_view text);
bool validate_email(ValidationErrors& errors, std::string_view field, std::string_view value);
bool validate_not_blank(ValidationErrors& errors, std::string_view field, std::string_view value);
std::expected<void, ValidationErrors> into_result(ValidationErrors errors);
std::string join_messages(const ValidationErrors& errors);
std::string join_lines(const ValidationErrors& errors);

// "1", "t", "y", "on", "yes", "true" and "0", "f", "n", "no", "off", "false" after Unicode
// lower-casing, compared whole; anything else gives none.
std::optional<bool> parse_bool(std::string_view text);

}  // namespace data
}  // namespace nivra
