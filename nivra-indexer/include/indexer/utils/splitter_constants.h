#pragma once

// The characters of the word splitting, and the two patterns that define it. The splitter
// reads the character sets through a table; the patterns are the reference the table is
// checked against: compiled with PCRE2_UTF and PCRE2_UCP, "\s" is Unicode white space
// (U+00A0 and U+3000 included), and alternation is leftmost-first, so at each position the
// first alternative that matches is taken, as far as it matches.

#include <array>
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

// The same sets, as the splitter's table reads them.

// The ASCII characters of a punctuation run.
inline constexpr std::string_view punctuation = R"(!#$%&*+,-./:;=?@\^_`|~'")";

// The characters of a symbol run besides the ASCII quotes, in code-point order.
inline constexpr std::array<char32_t, 61> symbols = {
    U'¢',   U'£', U'¥', U'§', U'©', U'«', U'®', U'°', U'±', U'¶', U'»', U'×', U'÷',
    U'฿',   U'–', U'—', U'„', U'†', U'‡', U'•', U'…', U'₦', U'₩', U'₪', U'€', U'₹',
    U'₽', U'™', U'←', U'↑', U'→', U'↓', U'↔', U'⇐', U'⇒', U'⇔', U'∂', U'∅', U'∈',
    U'∉',   U'∏', U'∑', U'√', U'∞', U'∩', U'∪', U'∫', U'≠', U'≤', U'≥', U'⊂', U'⊃',
    U'▪',   U'▸', U'◦', U'★', U'☆', U'☐', U'☑', U'✓', U'✗'};

// The white space that "\s" matches beyond ASCII: the separators (Unicode category Z), the
// next-line character and, as PCRE2 counts it, U+180E.
inline constexpr std::array<char32_t, 20> white_space = {
    0x85,   0xA0,   0x1680, 0x180E, 0x2000, 0x2001, 0x2002, 0x2003, 0x2004, 0x2005,
    0x2006, 0x2007, 0x2008, 0x2009, 0x200A, 0x2028, 0x2029, 0x202F, 0x205F, 0x3000};

// A last piece that is exactly one of these characters starts no sub-word: "end." is not
// also indexed as ".".
inline constexpr std::string_view uncounted_last_pieces = R"(!"'),-./:;>?\]|})";

}  // namespace nivra::splitter_constants
