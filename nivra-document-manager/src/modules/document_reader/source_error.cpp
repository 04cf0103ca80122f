/*
 * Turns a SourceError into two kinds of text. to_string gives a readable message, while
 * write_debug appends the variant name, followed by the quoted text in brackets for the kinds that
 * carry one. InvalidPath, FileError and NetworkError put the stored text behind a prefix, Other is
 * the stored text itself, and the remaining kinds have fixed wording that ignores it.
 */
#include "document_manager/modules/document_reader/source_error.h"

#include <fmt/format.h>

#include "content/utils/text.h"

namespace nivra {

std::string SourceError::to_string() const {
    switch (kind_) {
        case Kind::InvalidPath:
            return fmt::format("Invalid path: {}", text_);
        case Kind::NotFound:
            return "Not Found";
        case Kind::PermissionDenied:
            return "Permission Denied";
        case Kind::OutOfMemory:
            return "File Too Big (Out Of Memory)";
        case Kind::TimeOut:
            return "Time Out";
        case Kind::FileError:
            return fmt::format("File Error: {}", text_);
        case Kind::NetworkError:
            return fmt::format("Network Error: {}", text_);
        case Kind::Other:
            return text_;
    }
    // Reached only when kind_ holds a value outside the enumerators. Leaving out a default lets
    // the compiler warn when a new kind is not handled above.
    return text_;
}

std::string_view variant_name(SourceError::Kind kind) noexcept {
    switch (kind) {
        case SourceError::Kind::InvalidPath:
            return "InvalidPath";
        case SourceError::Kind::NotFound:
            return "NotFound";
        case SourceError::Kind::PermissionDenied:
            return "PermissionDenied";
        case SourceError::Kind::OutOfMemory:
            return "OutOfMemory";
        case SourceError::Kind::TimeOut:
            return "TimeOut";
        case SourceError::Kind::FileError:
            return "FileError";
        case SourceError::Kind::NetworkError:
            return "NetworkError";
        case SourceError::Kind::Other:
            return "Other";
    }
    return "Other";
}

// Appends to out and keeps what is already there, so callers can build a longer line piece by
// piece. NotFound adds just its name, while FileError adds its name and then the quoted text
// between brackets.
void write_debug(std::string& out, const SourceError& error) {
    out += variant_name(error.kind());
    switch (error.kind()) {
        case SourceError::Kind::InvalidPath:
        case SourceError::Kind::FileError:
        case SourceError::Kind::NetworkError:
        case SourceError::Kind::Other:
            out += '(';
            text::debug_quote(out, error.text());
            out += ')';
            break;
        default:
            break;
    }
}

}  // namespace nivra
