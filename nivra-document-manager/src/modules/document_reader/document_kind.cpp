/*
 * Maps a file extension, given without its dot, to a document kind; case is ignored, and a missing
 * or unlisted extension counts as plain text.
 */
#include "document_manager/modules/document_reader/document_kind.h"

#include <string>

#include "shared/utils/strings.h"

namespace nivra::document_kind {

DocumentKind from_extension(std::optional<std::string_view> extension) {
    if (!extension) {
        return DocumentKind::PlainText;
    }
    const std::string lower = strings::to_lower(*extension);
    if (lower == "md" || lower == "markdown") {
        return DocumentKind::Markdown;
    }
    if (lower == "niv" || lower == "nivra") {
        return DocumentKind::Markup;
    }
    return DocumentKind::PlainText;
}

}  // namespace nivra::document_kind
