#pragma once

// Where a document comes from: nowhere, a file, or an http(s) address.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "content/data/types/debug_format.h"

namespace nivra {

namespace source {
struct None {};
struct File {
    std::filesystem::path path;
};
struct Http {
    std::string url;
};
}  // namespace source

class Source : public std::variant<source::None, source::File, source::Http> {
  public:
    using variant::variant;

    // The path as UTF-8 text (an ill-formed sequence becomes U+FFFD) or the URL; absent for
    // `None`.
    std::optional<std::string> location() const;
    std::string location_or_empty() const;
    // False for `None` and for a path or URL that is empty after trimming white space.
    bool has_location() const;
    // The separator of relative asset paths; "/" for every variant on this platform.
    std::string_view separator() const noexcept;

    // The file name without its last extension; ".bashrc" is all stem; ".." has none.
    std::optional<std::string> file_stem() const;
    // The path without its last component: "a/b/" gives "a", a bare name gives "", and a
    // root or an empty path has none. For `Http` the URL's folder, always present.
    std::optional<std::string> parent() const;
    // The text after the last "." of the file name; none when it has no "." or only a
    // leading one ("a." gives "").
    std::optional<std::string> extension() const;
    std::pair<std::optional<std::string>, std::optional<std::string>> parent_and_stem() const;

    // The source of the folder holding this one. A file path without a parent writes a line
    // to standard error and gives `None`.
    Source to_file_source() const;
    // The file's last-modification time; absent for `None`, `Http` and on any error.
    std::optional<std::filesystem::file_time_type> file_info() const;

    // The display text: "None", "File: " and the path, or "Http: " and the URL.
    std::string fmt() const;

    // Same variant and equal values. File paths compare component by component: repeated
    // and trailing "/" and "." components (except a leading one of a relative path) do not
    // count, ".." does, and names compare case-sensitively.
    friend bool operator==(const Source& a, const Source& b);
};

void write_debug(std::string& out, const Source& source);

}  // namespace nivra

NIVRA_DEBUG_FORMATTER(nivra::Source);
