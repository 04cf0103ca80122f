/*
 * Turns document-open errors into text: a readable message for read errors, and a debug form that
 * gives the variant's name and fields. The debug form is appended to a string the caller owns,
 * with DebugWriter choosing the layout by the variant held.
 */
#include "app_desktop_nivra/modules/document_window/manager/document_open.h"

#include <fmt/format.h>

namespace nivra::document_window {

namespace {

// Only quotes and backslashes are escaped, so a"b is written as "a\"b"; other characters, line
// breaks included, pass unchanged.
void write_quoted(std::string& out, std::string_view text) {
    out += '"';
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
        }
        out += c;
    }
    out += '"';
}

// Needs an overload for each alternative of DocumentOpenError, otherwise std::visit does not
// compile.
struct DebugWriter {
    std::string& out;

    void operator()(const document_open_error::InvalidKind& error) const {
        out += "InvalidKind { kind: ";
        write_quoted(out, error.kind);
        out += " }";
    }
    void operator()(const document_open_error::InvalidPath& error) const {
        out += "InvalidPath { path: ";
        write_quoted(out, error.path);
        out += " }";
    }
    void operator()(const document_open_error::ReadError& error) const {
        // Shares the layout with callers that hold a bare ReadError.
        document_open_error::write_debug(out, error);
    }
    void operator()(const document_open_error::WriteError& error) const {
        out += "WriteError { reason: ";
        write_quoted(out, error.reason);
        out += ", path: ";
        write_quoted(out, error.path);
        out += " }";
    }
};

}  // namespace

std::string to_string(const document_open_error::ReadError& error) {
    return fmt::format("Read error: {} at path: {}", error.source.to_string(), error.path);
}

namespace document_open_error {

void write_debug(std::string& out, const ReadError& error) {
    out += "ReadError { source: ";
    nivra::write_debug(out, error.source);
    out += ", path: ";
    write_quoted(out, error.path);
    out += " }";
}

void write_debug(std::string& out, const DocumentOpenError& error) {
    std::visit(DebugWriter{out}, error);
}

}  // namespace document_open_error

}  // namespace nivra::document_window
