/*
 * Checks text values and collects the failures. Each validator adds an error to the caller's list
 * and returns false, so several can run before into_result turns the list into success or failure.
 * Messages are joined with the field name in front where there is one.
 */
#include "shared/utils/data.h"

#include <algorithm>
#include <array>

#include "shared/utils/strings.h"
#include "shared/utils/utf8.h"

namespace nivra {

std::string FieldError::to_string() const {
    return field ? *field + ": " + message : message;
}

std::string ValidationErrors::to_string() const {
    return "Failed Validation: " + data::join_messages(*this);
}

namespace data {

namespace {

bool contains_white_space(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        // Decoding whole code points also finds white space outside ASCII, which a byte test would
        // miss.
        if (strings::is_white_space(utf8::decode(text, pos))) {
            return true;
        }
    }
    return false;
}

std::string join(const ValidationErrors& errors, std::string_view separator) {
    std::string joined;
    // A flag rather than joined.empty(), as an empty first message must still be followed by a
    // separator.
    bool first = true;
    for (const auto& error : errors.errors) {
        if (!first) {
            joined.append(separator);
        }
        first = false;
        joined.append(error.to_string());
    }
    return joined;
}

}  // namespace

bool is_email(std::string_view text) {
    if (contains_white_space(text)) {
        return false;
    }
    if (std::count(text.begin(), text.end(), '@') != 1) {
        return false;
    }
    const auto at = text.find('@');
    if (at == 0 || at + 1 == text.size()) {
        return false;
    }
    const auto domain = text.substr(at + 1);
    const auto dot = domain.rfind('.');
    return dot != std::string_view::npos && dot != 0 && dot + 1 != domain.size();
}

bool validate_email(ValidationErrors& errors, std::string_view field, std::string_view value) {
    if (is_email(value)) {
        return true;
    }
    errors.errors.push_back(FieldError{"Not a valid email address.", std::string(field)});
    return false;
}

bool validate_not_blank(ValidationErrors& errors, std::string_view field, std::string_view value) {
    if (!strings::trim(value).empty()) {
        return true;
    }
    errors.errors.push_back(FieldError{"Must not be blank.", std::string(field)});
    return false;
}

std::expected<void, ValidationErrors> into_result(ValidationErrors errors) {
    if (errors.errors.empty()) {
        return {};
    }
    return std::unexpected(std::move(errors));
}

std::string join_messages(const ValidationErrors& errors) {
    return join(errors, ", ");
}

std::string join_lines(const ValidationErrors& errors) {
    return join(errors, "\n");
}

// Case is ignored, but blanks are not trimmed here. Empty or unknown text gives nullopt, which
// callers must tell apart from false.
std::optional<bool> parse_bool(std::string_view text) {
    static constexpr std::array<std::string_view, 6> truthy{"1", "t", "y", "on", "yes", "true"};
    static constexpr std::array<std::string_view, 6> falsy{"0", "f", "n", "no", "off", "false"};
    const auto lower = strings::to_lower(text);
    if (std::find(truthy.begin(), truthy.end(), lower) != truthy.end()) {
        return true;
    }
    if (std::find(falsy.begin(), falsy.end(), lower) != falsy.end()) {
        return false;
    }
    return std::nullopt;
}

}  // namespace data
}  // namespace nivra
