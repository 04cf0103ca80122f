#pragma once

// Cutting texts into words and words into the sub-words that a prefix search should find:
// "foo.bar" is found by "foo.bar", ".bar" and "bar".

#include <functional>
#include <string_view>
#include <vector>

namespace nivra::splitter {

// The non-empty pieces of the text between white-space characters, in order. The views
// point into the text.
std::vector<std::string_view> split_words(std::string_view text);

// The word itself, then every suffix of it that starts at a counted piece after the first.
// The views point into the word.
std::vector<std::string_view> sub_words(std::string_view word);

// Calls `visit` with each sub-word in the same order, keeping none of them: a token of n
// pieces has n sub-words, which the caller cuts down to keys one at a time.
void for_each_sub_word(std::string_view word, const std::function<void(std::string_view)>& visit);

}  // namespace nivra::splitter
