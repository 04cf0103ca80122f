#pragma once

// Why the text of a source could not be read. The display texts reach the user in the
// open-error dialogs, so they are fixed.

#include <cstdint>
#include <string>
#include <string_view>

#include "content/data/types/debug_format.h"

namespace nivra {

class SourceError {
  public:
    // The order is part of the contract: it is the variant index.
    enum class Kind : std::uint8_t {
        InvalidPath,
        NotFound,
        PermissionDenied,
        OutOfMemory,
        TimeOut,
        FileError,
        NetworkError,
        Other,
    };

    static SourceError invalid_path(std::string text) {
        return {Kind::InvalidPath, std::move(text)};
    }
    static SourceError not_found() { return {Kind::NotFound, {}}; }
    static SourceError permission_denied() { return {Kind::PermissionDenied, {}}; }
    static SourceError out_of_memory() { return {Kind::OutOfMemory, {}}; }
    static SourceError time_out() { return {Kind::TimeOut, {}}; }
    static SourceError file_error(std::string text) { return {Kind::FileError, std::move(text)}; }
    static SourceError network_error(std::string text) {
        return {Kind::NetworkError, std::move(text)};
    }
    static SourceError other(std::string text) { return {Kind::Other, std::move(text)}; }

    Kind kind() const noexcept { return kind_; }
    // The payload of `InvalidPath`, `FileError`, `NetworkError` and `Other`; empty otherwise.
    const std::string& text() const noexcept { return text_; }
    // The display text, e.g. "Not Found" or "File Error: Is a directory".
    std::string to_string() const;

    bool operator==(const SourceError&) const = default;

  private:
    SourceError(Kind kind, std::string text) : kind_(kind), text_(std::move(text)) {}

    Kind kind_;
    std::string text_;
};

std::string_view variant_name(SourceError::Kind kind) noexcept;

// The variant name, and the payload in parentheses: `NotFound`, `FileError("text")`.
void write_debug(std::string& out, const SourceError& error);

}  // namespace nivra

NIVRA_DEBUG_FORMATTER(nivra::SourceError);
