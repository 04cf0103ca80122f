/*
 * Answers questions about where content comes from: a File path, an Http URL or None. The stem,
 * parent and extension queries look at which alternative the variant holds, send paths to
 * path_components and URLs to urls, and give no value for None. Paths stay in their native bytes
 * and become valid UTF-8 only when text is handed out, so a new path or a comparison must start
 * from the bytes and not from that text.
 */
#include "content/data/types/source.h"

#include <cstdio>
#include <system_error>

#include "debug_writer.h"
#include "path_components.h"
#include "shared/utils/overloaded.h"
#include "shared/utils/strings.h"
#include "shared/utils/urls.h"
#include "shared/utils/utf8.h"

namespace nivra {
namespace {

// The views point into the path held by the source, so the result is an owned string. An absent
// part stays absent and doesn't become an empty string.
std::optional<std::string> lossy(std::optional<std::string_view> bytes) {
    if (!bytes) {
        return std::nullopt;
    }
    return utf8::to_valid(*bytes);
}

}  // namespace

std::optional<std::string> Source::location() const {
    return std::visit(
        Overloaded{
            [](const source::None&) -> std::optional<std::string> { return {}; },
            [](const source::File& file) -> std::optional<std::string> {
                return utf8::to_valid(file.path.native());
            },
            [](const source::Http& http) -> std::optional<std::string> { return http.url; },
        },
        *this);
}

std::string Source::location_or_empty() const {
    return location().value_or(std::string());
}

bool Source::has_location() const {
    // A File with an empty or blank path has a location() but counts as having none here.
    const auto text = location();
    return text && strings::is_not_blank(*text);
}

std::string_view Source::separator() const noexcept {
    return "/";
}

std::optional<std::string> Source::file_stem() const {
    if (const auto* file = std::get_if<source::File>(this)) {
        return lossy(path_components::file_stem(file->path.native()));
    }
    if (const auto* http = std::get_if<source::Http>(this)) {
        return urls::file_stem(http->url);
    }
    return std::nullopt;
}

std::optional<std::string> Source::parent() const {
    if (const auto* file = std::get_if<source::File>(this)) {
        // A File "a" gives an empty string, while "/" and "" give no value, so callers must tell
        // the two apart.
        return lossy(path_components::parent(file->path.native()));
    }
    if (const auto* http = std::get_if<source::Http>(this)) {
        return urls::parent(http->url);
    }
    return std::nullopt;
}

std::optional<std::string> Source::extension() const {
    if (const auto* file = std::get_if<source::File>(this)) {
        return lossy(path_components::extension(file->path.native()));
    }
    if (const auto* http = std::get_if<source::Http>(this)) {
        return urls::extension(http->url);
    }
    return std::nullopt;
}

std::pair<std::optional<std::string>, std::optional<std::string>> Source::parent_and_stem() const {
    return {parent(), file_stem()};
}

Source Source::to_file_source() const {
    if (const auto* file = std::get_if<source::File>(this)) {
        // The parent keeps the path's own bytes; only its display is lossy.
        const auto parent = path_components::parent(file->path.native());
        // Reached for a root or an empty path only; "a" has the parent "" and becomes a File with
        // an empty path.
        if (!parent) {
            std::fputs("to_file_source() has path of None. None\n", stderr);
            return source::None{};
        }
        return source::File{std::filesystem::path(std::string(*parent))};
    }
    if (const auto* http = std::get_if<source::Http>(this)) {
        return source::Http{urls::parent(http->url)};
    }
    return source::None{};
}

std::optional<std::filesystem::file_time_type> Source::file_info() const {
    const auto* file = std::get_if<source::File>(this);
    if (file == nullptr) {
        return std::nullopt;
    }
    std::error_code error;
    // The error_code overload reports a missing or unreadable file through `error` instead of
    // throwing, and that becomes no value.
    const auto time = std::filesystem::last_write_time(file->path, error);
    if (error) {
        return std::nullopt;
    }
    return time;
}

std::string Source::fmt() const {
    return std::visit(
        Overloaded{
            [](const source::None&) { return std::string("None"); },
            [](const source::File& file) { return "File: " + utf8::to_valid(file.path.native()); },
            [](const source::Http& http) { return "Http: " + http.url; },
        },
        *this);
}

bool operator==(const Source& a, const Source& b) {
    // Once the indexes match, std::get on `b` below can't throw.
    if (a.index() != b.index()) {
        return false;
    }
    if (const auto* file = std::get_if<source::File>(&a)) {
        // Compares components, not bytes: "a//b/" equals "a/b", while "./a" and "a" differ because
        // a leading "." is a component.
        return path_components::equal(file->path.native(), std::get<source::File>(b).path.native());
    }
    if (const auto* http = std::get_if<source::Http>(&a)) {
        return http->url == std::get<source::Http>(b).url;
    }
    return true;
}

void write_debug(std::string& out, const Source& source) {
    if (const auto* file = std::get_if<source::File>(&source)) {
        debug::Struct(out, "File").field("path", utf8::to_valid(file->path.native())).end();
    } else if (const auto* http = std::get_if<source::Http>(&source)) {
        debug::Struct(out, "Http").field("url", http->url).end();
    } else {
        out += "None";
    }
}

}  // namespace nivra
