/*
 * Turns a LinkError into a readable message or a debug form made of the variant name and the
 * quoted text. MissingSource is the exception in both: it has no text to show, so it is written as
 * fixed words.
 */
#include "document_manager/utils/link_error.h"

#include <fmt/format.h>

#include "content/utils/text.h"

namespace nivra {

std::string LinkError::to_string() const {
    switch (kind_) {
        case Kind::InvalidPath:
            return fmt::format("Invalid path '{}'", text_);
        case Kind::NotAFile:
            return fmt::format("Not a file: '{}'", text_);
        case Kind::NotFound:
            return fmt::format("Not found: '{}'", text_);
        case Kind::PathEmptyOrMissing:
            return fmt::format("Path empty or missing : '{}'", text_);
        case Kind::PermissionDenied:
            return fmt::format("Permission denied: '{}'", text_);
        case Kind::MissingSource:
            return "Missing Source";
    }
    // Only a kind outside the enumerators gets past the switch, and then the bare text is
    // returned.
    return text_;
}

std::string_view variant_name(LinkError::Kind kind) noexcept {
    switch (kind) {
        case LinkError::Kind::InvalidPath:
            return "InvalidPath";
        case LinkError::Kind::NotAFile:
            return "NotAFile";
        case LinkError::Kind::NotFound:
            return "NotFound";
        case LinkError::Kind::PathEmptyOrMissing:
            return "PathEmptyOrMissing";
        case LinkError::Kind::PermissionDenied:
            return "PermissionDenied";
        case LinkError::Kind::MissingSource:
            return "MissingSource";
    }
    return "MissingSource";
}

void write_debug(std::string& out, const LinkError& error) {
    out += variant_name(error.kind());
    // The other kinds carry the reference or path at fault, which is appended in brackets even
    // when it is empty.
    if (error.kind() != LinkError::Kind::MissingSource) {
        out += '(';
        text::debug_quote(out, error.text());
        out += ')';
    }
}

}  // namespace nivra
