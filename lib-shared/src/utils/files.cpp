/*
 * Takes paths apart as plain text, expands "~" and variables in them, and reads files and copies
 * folders through calls that hand errors back as values. The text helpers all go through split,
 * which trims the path first, and they return views into the caller's string, so that string must
 * outlive the results. A part that is empty or not valid UTF-8 is reported as none. Reading goes
 * through detail::open, so a path with a NUL byte is refused there, while folder copying uses
 * std::filesystem with error codes.
 */
#include "shared/utils/files.h"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "shared/utils/utf8.h"
#include "utils/file_open.h"

namespace nivra::files {

namespace {

namespace fs = std::filesystem;

// Drops trailing separators and trailing "." components, keeping a lone root: "a/b/." and
// "a/b/" both name "a/b".
std::string_view trim_end(std::string_view path) {
    // Each round removes one character, so "a/b/./" shrinks to "a/b/.", "a/b/" and then "a/b". The
    // size check keeps "/" and "." whole.
    while (path.size() > 1) {
        if (path.back() == '/') {
            path.remove_suffix(1);
        } else if (path.ends_with("/.")) {
            path.remove_suffix(1);
        } else {
            break;
        }
    }
    return path;
}

struct Components {
    std::string_view parent;  // empty when there is none
    std::string_view name;    // empty for a root or an empty path
};

// Both parts are views into the given path. For "a//b" the last slash is at 2, and trimming "a/"
// again leaves the parent "a".
Components split(std::string_view path) {
    const auto trimmed = trim_end(path);
    if (trimmed.empty() || trimmed == "/") {
        return {};
    }
    const auto slash = trimmed.rfind('/');
    if (slash == std::string_view::npos) {
        return {{}, trimmed};
    }
    auto parent = trim_end(trimmed.substr(0, slash));
    // Only a slash at position 0, as in "/a", leaves nothing before it. The first character is
    // then that slash and serves as the parent.
    if (parent.empty()) {
        parent = trimmed.substr(0, 1);  // the root
    }
    return {parent, trimmed.substr(slash + 1)};
}

std::optional<std::string_view> as_text(std::string_view part) {
    if (part.empty() || !utf8::is_valid(part)) {
        return std::nullopt;
    }
    return part;
}

std::optional<std::string_view> normal_name(std::string_view path) {
    const auto name = split(path).name;
    // A trailing "/." is already trimmed, so "." arrives here only as the whole path, while ".."
    // can end any path.
    if (name == "." || name == "..") {
        return std::nullopt;
    }
    return as_text(name);
}

// The position of the dot that starts the extension; none for "name" and ".name".
std::optional<std::size_t> extension_dot(std::string_view name) noexcept {
    // The last dot counts: "a.tar.gz" splits at 5 into "a.tar" and "gz". A final dot, as in
    // "name.", gives an empty extension and not none.
    const auto dot = name.rfind('.');
    if (dot == std::string_view::npos || dot == 0) {
        return std::nullopt;
    }
    return dot;
}

bool is_name_start(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

bool is_name_char(char c) {
    return is_name_start(c) || (c >= '0' && c <= '9');
}

// A non-empty HOME wins over the password database, which is asked only when the variable is unset
// or empty.
std::optional<std::string> home_folder() {
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return std::string(home);
    }
    // sysconf answers -1 when it has no figure to suggest, hence the fixed size as a fallback.
    const auto suggested = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(suggested > 0 ? static_cast<std::size_t>(suggested) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    // A user without an entry is not an error for getpwuid_r: it returns 0 and leaves found null,
    // so both are checked. The strings of the entry lie in buffer, so the folder is copied out
    // before returning.
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 ||
        found == nullptr || found->pw_dir == nullptr) {
        return std::nullopt;
    }
    return std::string(found->pw_dir);
}

}  // namespace

// The slash is added without looking at the ends, so joining "/" and "a" gives "//a".
std::string join_path(std::string_view first, std::string_view second) {
    std::string joined;
    joined.reserve(first.size() + 1 + second.size());
    joined.append(first).append("/").append(second);
    return joined;
}

std::optional<std::string_view> parent_str(std::string_view path) {
    return as_text(split(path).parent);
}

std::optional<std::string_view> file_name_str(std::string_view path) {
    return normal_name(path);
}

std::optional<std::string_view> extension_str(std::string_view path) {
    const auto name = normal_name(path);
    return name ? name_extension(*name) : std::nullopt;
}

std::optional<std::string_view> file_stem_str(std::string_view path) {
    const auto name = normal_name(path);
    return name ? std::optional(name_stem(*name)) : std::nullopt;
}

std::optional<std::string_view> name_extension(std::string_view name) noexcept {
    const auto dot = extension_dot(name);
    return dot ? std::optional(name.substr(*dot + 1)) : std::nullopt;
}

std::string_view name_stem(std::string_view name) noexcept {
    const auto dot = extension_dot(name);
    return dot ? name.substr(0, *dot) : name;
}

// "docs/a.tar.gz" becomes "docs/a.tar". A path with no parent, such as "a.txt", comes back whole,
// as does one whose parts are not valid UTF-8.
std::string without_extension(std::string_view path) {
    const auto parent = parent_str(path);
    const auto stem = file_stem_str(path);
    if (!parent || !stem) {
        return std::string(path);
    }
    std::string result(*parent);
    // The root already ends in a slash; this check makes "/a.txt" into "/a" and not "//a".
    if (!result.ends_with('/')) {
        result.push_back('/');
    }
    return result.append(*stem);
}

// Plain text substitution on purpose: document links reach this function, so "$(...)" and
// anything else a shell would run must stay text.
std::string expand_path(std::string_view path) {
    std::string expanded;
    expanded.reserve(path.size());
    std::size_t pos = 0;
    // Only the caller's own home is expanded; "~name/x" stays text. Setting pos to 1 skips the
    // tilde alone, so the slash after it is copied by the loop.
    if (path == "~" || path.starts_with("~/")) {
        const auto home = home_folder();
        if (!home) {
            return std::string(path);
        }
        expanded.append(*home);
        pos = 1;
    }
    while (pos < path.size()) {
        const auto dollar = path.find('$', pos);
        if (dollar == std::string_view::npos) {
            expanded.append(path.substr(pos));
            break;
        }
        expanded.append(path.substr(pos, dollar - pos));
        // For "${HOME}/x" the dollar is at 0, the name runs from 2 up to 6, and copying resumes at
        // 7, past the closing brace.
        const bool braced = path.substr(dollar + 1).starts_with('{');
        const auto name_start = dollar + (braced ? 2 : 1);
        auto name_end = name_start;
        if (name_end < path.size() && is_name_start(path[name_end])) {
            while (name_end < path.size() && is_name_char(path[name_end])) {
                ++name_end;
            }
        }
        const bool closed = braced && name_end < path.size() && path[name_end] == '}';
        if (name_end == name_start || (braced && !closed)) {
            // Not a variable reference: the "$" is text.
            expanded.push_back('$');
            pos = dollar + 1;
            continue;
        }
        const std::string name(path.substr(name_start, name_end - name_start));
        const char* value = std::getenv(name.c_str());
        // One unset variable gives up the whole expansion, including a "~" or variables already
        // replaced, so callers never see a half-expanded path.
        if (value == nullptr) {
            return std::string(path);
        }
        // The scan goes on in path and not in the value, so a "$" inside a variable's value stays
        // text.
        expanded.append(value);
        pos = name_end + (closed ? 1 : 0);
    }
    return expanded;
}

std::expected<std::string, IoError> read_text(std::string_view path) {
    auto file = detail::open(path, O_RDONLY);
    if (!file) {
        return std::unexpected(file.error());
    }
    auto content = file->read_all();
    if (!content) {
        return std::unexpected(IoError::from_error_code(content.error()));
    }
    if (!utf8::is_valid(*content)) {
        return std::unexpected(detail::invalid_utf8());
    }
    // content is a wrapper around the string, so without the move the whole text would be copied.
    return std::move(*content);
}

// Existing files are overwritten and existing folders merged into. A failure stops at once and
// leaves what was copied so far. The destination itself is created only as the parent of a
// subfolder, so it should exist before the call.
std::expected<void, IoError> copy_dir_all(std::string_view source, std::string_view destination) {
    std::error_code error;
    // The listing is completed first, so an error in it is returned before this level has written
    // anything.
    std::vector<fs::path> entries;
    fs::directory_iterator it(fs::path(source), error);
    for (; !error && it != fs::directory_iterator(); it.increment(error)) {
        entries.push_back(it->path());
    }
    if (error) {
        return std::unexpected(IoError::from_error_code(error));
    }
    for (const auto& entry : entries) {
        const auto name = entry.filename().string();
        const auto target = join_path(destination, name);
        // This follows symbolic links, so a link to a folder is copied as a real folder with its
        // contents.
        const bool is_folder = fs::is_directory(entry, error);
        if (error) {
            return std::unexpected(IoError::from_error_code(error));
        }
        if (is_folder) {
            fs::create_directories(target, error);
            if (error) {
                return std::unexpected(IoError::from_error_code(error));
            }
            if (auto copied = copy_dir_all(entry.string(), target); !copied) {
                return copied;
            }
        } else {
            fs::copy_file(entry, target, fs::copy_options::overwrite_existing, error);
            if (error) {
                return std::unexpected(IoError::from_error_code(error));
            }
        }
    }
    return {};
}

}  // namespace nivra::files
