/*
 * Takes paths apart by their text alone, without asking the file system. `split` cuts a path into
 * components that are views into it, and the other functions work from that list, so repeated
 * slashes, trailing slashes and inner "." pieces make no difference to them. The results are views
 * too and live only as long as the path's characters.
 */
#include "path_components.h"

#include <algorithm>

#include "shared/utils/files.h"

namespace nivra::path_components {

// "/a//b/./c/" gives root, "a", "b", "c". A "." is kept only at the very start, so "./a" gives
// current and "a", while "a/./b" gives just "a" and "b".
std::vector<Component> split(std::string_view path) {
    std::vector<Component> components;
    std::size_t pos = 0;
    if (path.starts_with('/')) {
        components.push_back({Kind::root, path.substr(0, 1)});
    } else if (path == "." || path.starts_with("./")) {
        components.push_back({Kind::current, path.substr(0, 1)});
        pos = 1;
    }
    while (pos < path.size()) {
        if (path[pos] == '/') {
            ++pos;
            continue;
        }
        const std::size_t end = std::min(path.find('/', pos), path.size());
        const std::string_view piece = path.substr(pos, end - pos);
        if (piece == "..") {
            components.push_back({Kind::parent, piece});
        } else if (piece != ".") {
            components.push_back({Kind::normal, piece});
        }
        pos = end;
    }
    return components;
}

std::optional<std::string_view> parent(std::string_view path) {
    const std::vector<Component> components = split(path);
    if (components.empty() || components.back().kind == Kind::root) {
        return std::nullopt;
    }
    if (components.size() == 1) {
        // A single relative component such as "a" has the empty path as its parent, which differs
        // from the no parent of "/" or "".
        return path.substr(0, 0);
    }
    const Component& before = components[components.size() - 2];
    // Components point into `path`, so the end of the last but one is an offset in it: for
    // "/a//b/" that is "a", ending at 2, and the parent is "/a".
    const auto end =
        static_cast<std::size_t>(before.text.data() + before.text.size() - path.data());
    return path.substr(0, end);
}

std::optional<std::string_view> file_name(std::string_view path) {
    const std::vector<Component> components = split(path);
    // A path ending in ".." has no file name, but "a/." still has "a".
    if (components.empty() || components.back().kind != Kind::normal) {
        return std::nullopt;
    }
    return components.back().text;
}

std::optional<std::string_view> file_stem(std::string_view path) {
    const auto name = file_name(path);
    return name ? std::optional(files::name_stem(*name)) : std::nullopt;
}

std::optional<std::string_view> extension(std::string_view path) {
    const auto name = file_name(path);
    return name ? files::name_extension(*name) : std::nullopt;
}

// "a//b/" equals "a/b", but "./a" differs from "a", and "a/../b" from "b", since ".." is not
// resolved.
bool equal(std::string_view a, std::string_view b) {
    const std::vector<Component> left = split(a);
    const std::vector<Component> right = split(b);
    return std::equal(left.begin(), left.end(), right.begin(), right.end(),
                      [](const Component& x, const Component& y) {
                          return x.kind == y.kind && x.text == y.text;
                      });
}

}  // namespace nivra::path_components
