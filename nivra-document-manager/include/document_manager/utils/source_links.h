#pragma once

// Turning what a user or a document names (a command-line path, a clicked document link, a
// plain link text) into something that can be opened. Relative names resolve against the
// working directory or the folder of the document holding the link; every file target is
// checked on disk and replaced by its canonical path. Nothing here keeps state or logs.

#include <expected>
#include <filesystem>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "content/data/types/document_actual.h"
#include "content/data/types/document_link.h"
#include "content/data/types/source.h"
#include "document_manager/utils/link_error.h"

namespace nivra {

namespace link_target {
// An address with a scheme other than http or https; not checked.
struct Url {
    std::string url;
    bool operator==(const Url&) const = default;
};
// A canonical file-system path.
struct File {
    std::filesystem::path path;
    bool operator==(const File&) const = default;
};
// An http or https address; not checked.
struct Http {
    std::string url;
    bool operator==(const Http&) const = default;
};
}  // namespace link_target

// Variants in this order: Url, File, Http.
using LinkTarget = std::variant<link_target::Url, link_target::File, link_target::Http>;

// One entry per input, in input order, in exactly one of the two lists.
struct ResolvedLinks {
    std::vector<DocumentActual> actuals;
    std::vector<LinkError> errors;

    bool operator==(const ResolvedLinks&) const = default;
};

namespace source_links {

// The extensions tried by `complete_extension`, in this order.
inline constexpr std::string_view document_extensions[] = {".nivra", ".niv",  ".md",  ".markdown",
                                                           ".log",   ".logs", ".txt", ".text"};

// The canonical path of an existing file or folder. `report` is the text an error names.
std::expected<std::filesystem::path, LinkError> check_target(const std::filesystem::path& path,
                                                             std::string_view report);

// The path itself when it has a document extension and names a file; otherwise the first
// existing file of the path with a document extension appended; otherwise the path unchanged.
std::filesystem::path complete_extension(const std::filesystem::path& path);

// "." segments removed, ".." removing the segment before it, ".." right after the root
// dropped, leading ".." of a relative path kept. The file system is not consulted.
std::filesystem::path normalise_lexically(const std::filesystem::path& path);

// Each non-blank reference, as a document link, against the base folder; no "~" expansion
// and no extension completion.
ResolvedLinks resolve_from_base(const std::filesystem::path& base,
                                const std::vector<std::string>& references);

// `resolve_from_base` with the process's working directory.
ResolvedLinks resolve_from_current_dir(const std::vector<std::string>& references);

// A document link clicked in the document read from `current`.
std::expected<DocumentActual, LinkError> resolve_link_from_document(const Source& current,
                                                                    const DocumentLink& link);

// A plain link text in the document read from `current`, after "~" and variable expansion
// and Unicode normalization form C. Relative paths are looked up beside the document, then
// in its companion folder (the folder "notes" beside "notes.nivra").
std::expected<LinkTarget, LinkError> resolve_link_text(const Source& current,
                                                       std::string_view text);

}  // namespace source_links
}  // namespace nivra
