#pragma once

// The dialogs that tell the user why something could not be opened: each an information box
// under the caller's title, requested without waiting for the user. Also the error value
// that the markdown import answers to its page.

#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "app_desktop_nivra/modules/document_window/manager/document_open.h"
#include "document_manager/utils/link_error.h"
#include "window_shell/app_handle.h"

namespace nivra::open::show_response {

inline constexpr std::string_view log_target =
    "app_desktop_nivra_lib::modules::open::show_response";

using ReadError = document_window::document_open_error::ReadError;

// The error's text, also logged as "open_document(): <text>".
void show_message(const shell::AppHandle& app, const std::string& title, const LinkError& error);
// "Read error: '<path>'", logged as "open_document(): Read error: <path>"; the cause is in
// neither.
void show_read_error(const shell::AppHandle& app, const std::string& title,
                     const ReadError& failure);
void show_executable_refused(const shell::AppHandle& app, const std::string& title,
                             const std::string& path);
void show_file_open_failed(const shell::AppHandle& app, const std::string& title,
                           const std::string& path, const std::string& error);
void show_app_link_failed(const shell::AppHandle& app, const std::string& title,
                          const std::string& link, const std::string& error);
void show_web_link_failed(const shell::AppHandle& app, const std::string& title,
                          const std::string& address, const std::string& error);
void show_folder_not_found(const shell::AppHandle& app, const std::string& title);
void show_web_document(const shell::AppHandle& app, const std::string& title);

// Why the markdown import did not happen.
class ImportError {
  public:
    // The order is part of the contract: it is the variant index.
    enum class Kind : std::uint8_t { Cancelled, InvalidPathType, IoError, Unspecified };

    static ImportError cancelled() { return {Kind::Cancelled, {}}; }
    static ImportError invalid_path_type() { return {Kind::InvalidPathType, {}}; }
    static ImportError io_error(std::string text) { return {Kind::IoError, std::move(text)}; }
    static ImportError unspecified(std::string text) {
        return {Kind::Unspecified, std::move(text)};
    }

    Kind kind() const noexcept { return kind_; }
    // Empty for `Cancelled` and `InvalidPathType`.
    const std::string& text() const noexcept { return text_; }

    bool operator==(const ImportError&) const = default;

  private:
    ImportError(Kind kind, std::string text) : kind_(kind), text_(std::move(text)) {}

    Kind kind_;
    std::string text_;
};

// Externally tagged: "Cancelled", "InvalidPathType", {"IoError": text}, {"Unspecified": text}.
nlohmann::ordered_json to_json(const ImportError& error);
// The compact JSON text; a text that is not valid UTF-8 is written with U+FFFD.
std::string to_json_text(const ImportError& error);

}  // namespace nivra::open::show_response
