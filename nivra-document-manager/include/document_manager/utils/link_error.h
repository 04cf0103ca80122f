#pragma once

// Why a link or a path could not be resolved. The text is the link or path as the user wrote
// it, so the dialog shows what the user typed or clicked.

#include <cstdint>
#include <string>
#include <string_view>

#include "content/data/types/debug_format.h"

namespace nivra {

class LinkError {
  public:
    // The order is part of the contract: it is the variant index.
    enum class Kind : std::uint8_t {
        InvalidPath,
        NotAFile,
        NotFound,
        PathEmptyOrMissing,
        PermissionDenied,
        MissingSource,
    };

    static LinkError invalid_path(std::string text) { return {Kind::InvalidPath, std::move(text)}; }
    static LinkError not_a_file(std::string text) { return {Kind::NotAFile, std::move(text)}; }
    static LinkError not_found(std::string text) { return {Kind::NotFound, std::move(text)}; }
    static LinkError path_empty_or_missing(std::string text) {
        return {Kind::PathEmptyOrMissing, std::move(text)};
    }
    static LinkError permission_denied(std::string text) {
        return {Kind::PermissionDenied, std::move(text)};
    }
    static LinkError missing_source() { return {Kind::MissingSource, {}}; }

    Kind kind() const noexcept { return kind_; }
    // Empty for `MissingSource`.
    const std::string& text() const noexcept { return text_; }
    // The display text, e.g. "Not found: 'notes.md'".
    std::string to_string() const;

    bool operator==(const LinkError&) const = default;

  private:
    LinkError(Kind kind, std::string text) : kind_(kind), text_(std::move(text)) {}

    Kind kind_;
    std::string text_;
};

std::string_view variant_name(LinkError::Kind kind) noexcept;

// The variant name, and the text in parentheses: `NotFound("a.md")`, `MissingSource`.
void write_debug(std::string& out, const LinkError& error);

}  // namespace nivra

NIVRA_DEBUG_FORMATTER(nivra::LinkError);
