/*
 * Converts between JSON values and text without throwing on bad input: invalid UTF-8 is replaced
 * when writing, and unparsable text gives nullopt.
 */
#include "window_shell/json_text.h"

namespace nivra::shell {

std::string to_json_text(const nlohmann::json& value) {
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<nlohmann::json> parse_json(std::string_view text) {
    auto value = nlohmann::json::parse(text, nullptr, false);
    if (value.is_discarded()) {
        return std::nullopt;
    }
    return value;
}

}  // namespace nivra::shell
