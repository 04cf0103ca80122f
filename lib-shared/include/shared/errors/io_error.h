#pragma once

// An operating-system I/O error: a kind and a display text.

#include <string>
#include <string_view>
#include <system_error>

namespace nivra {

enum class IoErrorKind {
    not_found,
    permission_denied,
    already_exists,
    is_a_directory,
    not_a_directory,
    invalid_input,
    invalid_data,
    unexpected_eof,
    write_zero,
    interrupted,
    other,
};

// The name of a kind as text: "not found", "invalid data", "write zero", ...
std::string_view to_string(IoErrorKind kind) noexcept;

struct IoError {
    IoErrorKind kind = IoErrorKind::other;
    std::string message;

    // An OS failure: the system text plus " (os error N)", its kind taken from the number.
    static IoError from_errno(int error_number);
    // As `from_errno` for a system error; kind "other" with the code's message otherwise.
    static IoError from_error_code(const std::error_code& error);
    static IoError of(IoErrorKind kind, std::string message);

    // The display text.
    const std::string& to_string() const noexcept { return message; }
    bool operator==(const IoError&) const = default;
};

}  // namespace nivra
