/*
 * Resolves references and links to canonical files, web addresses or other URLs, and reports what
 * cannot be resolved as a LinkError. Lists of references go through resolve_from_base, links
 * parsed from a document through resolve_link_from_document, and raw link text through
 * resolve_link_text. Web addresses are recognised before any path handling and are not fetched.
 * check_target does the final file system check for most paths, while the candidates in
 * resolve_link_text's folder search are only made canonical.
 */
#include "document_manager/utils/source_links.h"

#include <system_error>

#include <unicode/normalizer2.h>
#include <unicode/unistr.h>

#include "shared/utils/files.h"
#include "shared/utils/strings.h"
#include "shared/utils/urls.h"
#include "shared/utils/utf8.h"

namespace nivra::source_links {
namespace {

namespace fs = std::filesystem;

// Folds only A to Z, byte by byte, so the result does not depend on the locale and bytes of
// multi-byte characters must match exactly.
bool ends_with_ignoring_ascii_case(std::string_view text, std::string_view suffix) {
    if (text.size() < suffix.size()) {
        return false;
    }
    const std::string_view tail = text.substr(text.size() - suffix.size());
    for (std::size_t i = 0; i < suffix.size(); ++i) {
        const auto lower = [](char c) {
            return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        };
        if (lower(tail[i]) != lower(suffix[i])) {
            return false;
        }
    }
    return true;
}

// The error_code overload keeps this from throwing: a path that cannot be examined counts as not
// being a file.
bool is_existing_file(const fs::path& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

// Canonical form C. Ill-formed UTF-8 becomes U+FFFD on the way into ICU.
std::string to_nfc(std::string_view text) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
    if (U_FAILURE(status)) {
        // Without a normaliser the text is still made valid UTF-8, so callers get well-formed text
        // on this route too.
        return utf8::to_valid(text);
    }
    const icu::UnicodeString source = icu::UnicodeString::fromUTF8(
        icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    const icu::UnicodeString normalised = nfc->normalize(source, status);
    if (U_FAILURE(status)) {
        return utf8::to_valid(text);
    }
    std::string out;
    normalised.toUTF8String(out);
    return out;
}

DocumentActual file_actual(fs::path canonical, const DocumentLink& link) {
    return DocumentActual::from_source(source::File{std::move(canonical)}, link);
}

}  // namespace

// Looks up path but puts report into the errors, so the user sees the reference as it was given
// and not the joined path. Success means the target existed at the time of the check and was a
// regular file or a directory.
std::expected<fs::path, LinkError> check_target(const fs::path& path, std::string_view report) {
    // The system calls take C strings: a NUL inside the path would quietly name another file.
    if (path.native().find('\0') != std::string::npos) {
        return std::unexpected(LinkError::invalid_path(std::string(report)));
    }
    std::error_code error;
    // Resolves symbolic links and dot segments, and fails if the target does not exist, so this
    // call is the existence test as well.
    fs::path canonical = fs::canonical(path, error);
    if (error) {
        // A path that runs through a file cannot exist either.
        if (error == std::errc::no_such_file_or_directory || error == std::errc::not_a_directory) {
            return std::unexpected(LinkError::not_found(std::string(report)));
        }
        if (error == std::errc::permission_denied || error == std::errc::operation_not_permitted) {
            return std::unexpected(LinkError::permission_denied(std::string(report)));
        }
        return std::unexpected(LinkError::invalid_path(std::string(report)));
    }
    const fs::file_status status = fs::status(canonical, error);
    // Things such as devices and sockets exist but cannot serve as targets. A failed status query
    // is reported the same way.
    if (error || !(fs::is_regular_file(status) || fs::is_directory(status))) {
        return std::unexpected(LinkError::not_a_file(std::string(report)));
    }
    return canonical;
}

// Lets links leave out the extension. A path that already has a listed extension and exists is
// kept; otherwise each listed extension is appended in turn and the first existing file wins. If
// nothing matches, the path comes back unchanged and check_target reports the problem.
fs::path complete_extension(const fs::path& path) {
    const std::string name = path.filename().native();
    const std::size_t dot = name.rfind('.');
    if (dot != std::string::npos) {
        const std::string_view extension = std::string_view(name).substr(dot);
        for (const std::string_view candidate : document_extensions) {
            // Equal sizes turn the suffix test into a comparison of the whole extension.
            if (extension.size() == candidate.size() &&
                ends_with_ignoring_ascii_case(extension, candidate) && is_existing_file(path)) {
                return path;
            }
        }
    }
    for (const std::string_view extension : document_extensions) {
        fs::path candidate = path;
        // Appends to the name instead of replacing an extension, so a dot inside a name survives:
        // "notes.v2" is tried as "notes.v2" plus the extension.
        candidate += extension;
        if (is_existing_file(candidate)) {
            return candidate;
        }
    }
    return path;
}

// Removes dot segments by text alone, without asking the file system. "/docs/a/../b/./c" becomes
// "/docs/b/c" whether or not "a" exists, and if "a" is a symbolic link it is not followed.
fs::path normalise_lexically(const fs::path& path) {
    std::vector<std::string> segments;
    const bool absolute = path.has_root_directory();
    for (const fs::path& part : path.relative_path()) {
        const std::string& segment = part.native();
        if (segment.empty() || segment == ".") {
            continue;
        }
        if (segment == "..") {
            // A ".." cancels the segment before it, unless that is itself a kept "..". With
            // nothing to cancel, an absolute path drops it ("/../x" gives "/x"), while a relative
            // one must keep it ("../../x" stays as it is).
            if (!segments.empty() && segments.back() != "..") {
                segments.pop_back();
            } else if (!absolute) {
                segments.push_back(segment);
            }
            continue;
        }
        segments.push_back(segment);
    }
    fs::path normalised = path.root_path();
    for (const std::string& segment : segments) {
        normalised /= segment;
    }
    return normalised;
}

// Handles each reference on its own: a bad one adds an error and the others still resolve. Unlike
// resolve_link_from_document, it neither expands the path nor tries extensions. Two references to
// the same file give two entries.
ResolvedLinks resolve_from_base(const fs::path& base, const std::vector<std::string>& references) {
    ResolvedLinks resolved;
    for (const std::string& reference : strings::non_blank(references)) {
        const DocumentLink link = DocumentLink::parse(reference);
        if (!link.document) {
            resolved.errors.push_back(LinkError::path_empty_or_missing(reference));
            continue;
        }
        const std::string& document = *link.document;
        if (urls::is_http(document)) {
            resolved.actuals.push_back(DocumentActual::from_url(document, link));
            continue;
        }
        const fs::path path(document);
        auto target = check_target(path.is_absolute() ? path : base / path, document);
        if (target) {
            resolved.actuals.push_back(file_actual(std::move(*target), link));
        } else {
            resolved.errors.push_back(std::move(target.error()));
        }
    }
    return resolved;
}

ResolvedLinks resolve_from_current_dir(const std::vector<std::string>& references) {
    std::error_code error;
    const fs::path current = fs::current_path(error);
    if (error) {
        // Without a current directory nothing is resolved, not even web addresses, and this single
        // error is returned whatever the cause was.
        return ResolvedLinks{{}, {LinkError::permission_denied("Current working directory")}};
    }
    return resolve_from_base(current, references);
}

// Web addresses and absolute paths work from any current source. Only a relative path needs a file
// source to start from, and without one the result is a missing source error.
std::expected<DocumentActual, LinkError> resolve_link_from_document(const Source& current,
                                                                    const DocumentLink& link) {
    const Source base = current.to_file_source();
    if (!link.document) {
        return std::unexpected(LinkError::path_empty_or_missing(""));
    }
    const std::string& document = *link.document;
    if (urls::is_http(document)) {
        return DocumentActual::from_url(document, link);
    }
    if (strings::is_blank(document)) {
        return std::unexpected(LinkError::path_empty_or_missing(document));
    }
    const fs::path expanded(files::expand_path(document));
    fs::path candidate;
    if (fs::path(document).is_absolute()) {
        candidate = complete_extension(expanded);
    } else {
        const auto* folder = std::get_if<source::File>(&base);
        if (folder == nullptr) {
            return std::unexpected(LinkError::missing_source());
        }
        // If expansion has produced an absolute path, the join discards the folder. Dot segments
        // are removed before the extension search, so a ".." never passes through a folder on
        // disk.
        candidate = complete_extension(normalise_lexically(folder->path / expanded));
    }
    auto target = check_target(candidate, document);
    if (!target) {
        return std::unexpected(std::move(target.error()));
    }
    return file_actual(std::move(*target), link);
}

// Tests run from the most to the least specific: web address, other scheme, absolute path, then
// relative path. The scheme tests must come before the path tests, or "mailto:x" would be looked
// up as a file name.
std::expected<LinkTarget, LinkError> resolve_link_text(const Source& current,
                                                       std::string_view text) {
    // Makes different encodings of the same letter compare equal: "e" followed by U+0301 becomes
    // the single character U+00E9. From here on, errors carry the normalised text; only the blank
    // case reports the original.
    const std::string normalised = to_nfc(files::expand_path(text));
    if (strings::is_blank(normalised)) {
        return std::unexpected(LinkError::path_empty_or_missing(std::string(text)));
    }
    if (urls::is_http(normalised)) {
        return link_target::Http{normalised};
    }
    if (urls::has_scheme(normalised)) {
        return link_target::Url{normalised};
    }
    const fs::path path(normalised);
    if (path.is_absolute()) {
        auto target = check_target(path, normalised);
        if (!target) {
            return std::unexpected(std::move(target.error()));
        }
        return link_target::File{std::move(*target)};
    }
    const auto* document = std::get_if<source::File>(&current);
    if (document == nullptr) {
        return std::unexpected(LinkError::missing_source());
    }
    // The document's own folder is searched first, then a folder named like the document without
    // its extension. For "/docs/a.nivra" that is "/docs" and, if it is a directory, "/docs/a".
    std::vector<fs::path> folders{document->path.parent_path()};
    fs::path companion = document->path.parent_path() / document->path.stem();
    std::error_code error;
    if (fs::is_directory(companion, error)) {
        folders.push_back(std::move(companion));
    }
    for (const fs::path& folder : folders) {
        if ((folder / path).native().find('\0') != std::string::npos) {
            // Both candidates contain the same link text, so a NUL rules out the other folder too
            // and the link is reported as not found.
            break;
        }
        // Any failure, not just a missing file, moves on to the next folder. The error code is
        // reset by each call, so an earlier failure does not spoil a later hit.
        fs::path canonical = fs::canonical(folder / path, error);
        if (!error) {
            return link_target::File{std::move(canonical)};
        }
    }
    return std::unexpected(LinkError::not_found(normalised));
}

}  // namespace nivra::source_links
