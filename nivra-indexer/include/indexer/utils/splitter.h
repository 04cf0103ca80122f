#pragma once

// Cutting texts into words and words into the sub-words that a prefix search should find:
// "foo.bar" is found by "foo.bar", ".bar" and "bar".

#include <cstddef>
#include <string_view>
#include <vector>

namespace nivra::splitter {

// The non-empty pieces of the text between white-space characters, in order. The views
// point into the text.
std::vector<std::string_view> split_words(std::string_view text);

// The same into a list the caller keeps, which is emptied first: indexing a large document
// reuses one list for all its texts.
void split_words(std::string_view text, std::vector<std::string_view>& words);

// The word itself, then every suffix of it that starts at a counted piece after the first.
// The views point into the word.
std::vector<std::string_view> sub_words(std::string_view word);

// Where each sub-word starts, in the same order (the first is 0), into a list the caller
// keeps, which is emptied first: a token of n pieces has n sub-words, which the caller cuts
// down to keys one at a time, so only their starts are kept.
void sub_word_starts(std::string_view word, std::vector<std::size_t>& starts);

}  // namespace nivra::splitter
