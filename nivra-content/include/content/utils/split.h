#pragma once

// The split of tag texts into words at the pattern "[,\.]?\s": one white-space character
// (Unicode White_Space, so U+00A0 too) with an optional comma or full stop before it.

#include <string>
#include <string_view>
#include <vector>

namespace nivra::split {

// Appends the pieces between the matches, in order, empty pieces included: two white-space
// characters in a row give an empty piece. Ill-formed UTF-8 never matches and is kept.
void split_tags(std::string_view text, std::vector<std::string>& out);

}  // namespace nivra::split
