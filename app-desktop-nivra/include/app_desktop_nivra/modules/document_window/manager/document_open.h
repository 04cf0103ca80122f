#pragma once

// What the document-window manager answers when it shows documents: the opened document and
// the window that shows it, or why the document could not be opened.

#include <string>
#include <variant>

#include "app_desktop_nivra/controller/frontend/records.h"
#include "content/data/types/debug_format.h"
#include "document_manager/modules/document_reader/source_error.h"

namespace nivra::document_window {

struct OpenedDocument {
    controller::frontend::records::DocumentDetails details;
    // The label of the window that shows the document.
    std::string label;
    bool operator==(const OpenedDocument&) const = default;
};

namespace document_open_error {
// The source is not a file: "None" or "Http".
struct InvalidKind {
    std::string kind;
    bool operator==(const InvalidKind&) const = default;
};
// The document has no usable location.
struct InvalidPath {
    std::string path;
    bool operator==(const InvalidPath&) const = default;
};
// The document could not be loaded from `path` (the file path or the URL).
struct ReadError {
    SourceError source;
    std::string path;
    bool operator==(const ReadError&) const = default;
};
// A new document's file could not be written.
struct WriteError {
    std::string reason;
    std::string path;
    bool operator==(const WriteError&) const = default;
};
}  // namespace document_open_error

using DocumentOpenError =
    std::variant<document_open_error::InvalidKind, document_open_error::InvalidPath,
                 document_open_error::ReadError, document_open_error::WriteError>;

// "Read error: " + the cause's display text + " at path: " + the path.
std::string to_string(const document_open_error::ReadError& error);

namespace document_open_error {
// The variant's name and its fields in braces: `ReadError { source: NotFound, path: "a" }`.
// Declared here so that the alias's lookup finds them.
void write_debug(std::string& out, const ReadError& error);
void write_debug(std::string& out, const DocumentOpenError& error);
}  // namespace document_open_error

}  // namespace nivra::document_window

NIVRA_DEBUG_FORMATTER(nivra::document_window::document_open_error::ReadError);
NIVRA_DEBUG_FORMATTER(nivra::document_window::DocumentOpenError);
