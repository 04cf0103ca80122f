#pragma once

// The two patterns of the word splitting. Both are compiled with PCRE2_UTF and PCRE2_UCP, so
// "\s" is Unicode white space (U+00A0 and U+3000 included), and alternation is leftmost-first:
// at each position the first alternative that matches is taken, as far as it matches.

#include <string_view>

namespace nivra::splitter_constants {

// Where a text is cut into words.
inline constexpr std::string_view white_space_pattern = R"(\s)";

// The pieces of a word. Every character belongs to one alternative, so the pieces cover the
// word without gaps.
inline constexpr std::string_view tokenizer_pattern =
    // ASCII punctuation runs
    R"([!#$%&*+,\-./:;=?@\\^_`|~'"]+)"
    // brackets, an opening one with the closing ones right after it
    R"(|\(\)*|\)|\{\}*|\}|<>*|>|\[\]*|\])"
    // symbol runs; the ASCII quotes join a run once it has begun
    R"(|[€£¥₹¢₽₩₪฿₦±×÷≠≤≥∞√∑∏∂∫∈∉⊂⊃∪∩∅→←↑↓⇒⇐⇔↔'"„«»–—•◦▪▸★☆✓✗☑☐©®™°§¶†‡…]+)"
    // everything else: letters, digits and the rest
    R"(|[^!#$%&*+,\-./:;=?@\\^_`|~'"(){}<>\[\]€£¥₹¢₽₩₪฿₦±×÷≠≤≥∞√∑∏∂∫∈∉⊂⊃∪∩∅→←↑↓⇒⇐⇔↔„«»–—•◦▪▸★☆✓✗☑☐©®™°§¶†‡…]+)";

// A last piece that is exactly one of these characters starts no sub-word: "end." is not
// also indexed as ".".
inline constexpr std::string_view uncounted_last_pieces = R"(!"'),-./:;>?\]|})";

}  // namespace nivra::splitter_constants
