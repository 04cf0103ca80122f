#pragma once

// Which parser reads a document, chosen by the source's file extension (compared after
// lower-casing): "md" and "markdown" are markdown, "niv" and "nivra" the markup language,
// everything else (and no extension) plain text.

#include <cstdint>
#include <optional>
#include <string_view>

namespace nivra {

enum class DocumentKind : std::uint8_t {
    Markdown,
    Markup,
    PlainText,
};

namespace document_kind {

DocumentKind from_extension(std::optional<std::string_view> extension);

// Markup and markdown documents have headings worth a headings pane.
inline bool has_headings(DocumentKind kind) noexcept {
    return kind != DocumentKind::PlainText;
}

}  // namespace document_kind
}  // namespace nivra
