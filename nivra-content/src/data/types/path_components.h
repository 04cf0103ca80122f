#pragma once

// The components of a "/" path, as the file name, stem, extension, parent and equality of a
// `File` source see them. std::filesystem::path answers differently ("a/b/" has an empty
// file name there), so the rules are kept here.

#include <optional>
#include <string_view>
#include <vector>

namespace nivra::path_components {

enum class Kind { root, current, parent, normal };

struct Component {
    Kind kind;
    std::string_view text;  // a view into the path; "/" for the root
};

// Repeated and trailing "/" give nothing; a "." gives `current` only at the start of a
// relative path and nothing elsewhere.
std::vector<Component> split(std::string_view path);

// The path up to the end of its second-to-last component ("a" for "a/b/", "" for "a",
// "/" for "/a"); none for a root or an empty path.
std::optional<std::string_view> parent(std::string_view path);
// The last component when it is a name; none for "..", ".", "/" and "".
std::optional<std::string_view> file_name(std::string_view path);
std::optional<std::string_view> file_stem(std::string_view path);
std::optional<std::string_view> extension(std::string_view path);

bool equal(std::string_view a, std::string_view b);

}  // namespace nivra::path_components
