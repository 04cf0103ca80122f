#include "indexer/utils/splitter.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "indexer/utils/splitter_constants.h"
#include "shared/utils/utf8.h"

namespace nivra::splitter {
namespace {

// What a character is to the splitter. The brackets come in pairs, an opening one directly
// before its closing one, so that `closing(c)` is one step.
enum class Kind : std::uint8_t {
    other,
    white_space,
    punctuation,
    symbol,
    open_round,
    close_round,
    open_curly,
    close_curly,
    open_angle,
    close_angle,
    open_square,
    close_square,
    // Bytes that are no well-formed UTF-8: part of a word, but of no piece.
    ill_formed,
};

constexpr bool is_opening(Kind kind) noexcept {
    return kind == Kind::open_round || kind == Kind::open_curly || kind == Kind::open_angle ||
           kind == Kind::open_square;
}

constexpr Kind closing(Kind opening) noexcept {
    return static_cast<Kind>(static_cast<std::uint8_t>(opening) + 1);
}

constexpr std::array<Kind, 128> ascii_kinds() {
    std::array<Kind, 128> kinds{};
    for (const char c : splitter_constants::punctuation) {
        kinds[static_cast<unsigned char>(c)] = Kind::punctuation;
    }
    for (const char c : std::string_view("\t\n\v\f\r ")) {
        kinds[static_cast<unsigned char>(c)] = Kind::white_space;
    }
    kinds['('] = Kind::open_round;
    kinds[')'] = Kind::close_round;
    kinds['{'] = Kind::open_curly;
    kinds['}'] = Kind::close_curly;
    kinds['<'] = Kind::open_angle;
    kinds['>'] = Kind::close_angle;
    kinds['['] = Kind::open_square;
    kinds[']'] = Kind::close_square;
    return kinds;
}

// Built once, at compile time.
constexpr std::array<Kind, 128> ascii_kind = ascii_kinds();

bool contains(const auto& sorted, char32_t c) {
    return std::binary_search(sorted.begin(), sorted.end(), c);
}

// The kind of the character at `pos`, which is not ASCII, moving `pos` past it.
[[gnu::noinline]] Kind read_non_ascii(std::string_view text, std::size_t& pos) noexcept {
    const std::size_t start = pos;
    const char32_t c = utf8::decode(text, pos);
    if (c == utf8::replacement && text.substr(start, pos - start) != "\uFFFD") {
        return Kind::ill_formed;
    }
    if (contains(splitter_constants::white_space, c)) {
        return Kind::white_space;
    }
    return contains(splitter_constants::symbols, c) ? Kind::symbol : Kind::other;
}

// The kind of the character at `pos`, moving `pos` past it. Most text is ASCII, whose kind
// is one table look-up, kept inline in the loops that call this for every character.
inline Kind read(std::string_view text, std::size_t& pos) noexcept {
    const auto byte = static_cast<unsigned char>(text[pos]);
    if (byte < 0x80) {
        ++pos;
        return ascii_kind[byte];
    }
    return read_non_ascii(text, pos);
}

bool is_quote(Kind kind, std::string_view text, std::size_t pos) noexcept {
    return kind == Kind::punctuation && (text[pos] == '\'' || text[pos] == '"');
}

// Whether the character of `kind` at `pos` continues a piece that began with `first`.
bool continues(Kind first, Kind kind, std::string_view text, std::size_t pos) noexcept {
    switch (first) {
        case Kind::punctuation:
            return kind == Kind::punctuation;
        case Kind::symbol:
            return kind == Kind::symbol || is_quote(kind, text, pos);
        case Kind::other:
        case Kind::white_space:
            // White space only meets a word here when a caller hands one in whole; it is
            // then a letter like any other.
            return kind == Kind::other || kind == Kind::white_space;
        default:
            return is_opening(first) && kind == closing(first);
    }
}

bool is_uncounted_last_piece(std::string_view piece) {
    return piece.size() == 1 &&
           splitter_constants::uncounted_last_pieces.find(piece.front()) != std::string_view::npos;
}

}  // namespace

void split_words(std::string_view text, std::vector<std::string_view>& words) {
    words.clear();
    std::size_t pos = 0;
    std::size_t word_start = 0;
    while (pos < text.size()) {
        const std::size_t start = pos;
        if (read(text, pos) != Kind::white_space) {
            continue;
        }
        if (start > word_start) {
            words.push_back(text.substr(word_start, start - word_start));
        }
        word_start = pos;
    }
    if (word_start < text.size()) {
        words.push_back(text.substr(word_start));
    }
}

std::vector<std::string_view> split_words(std::string_view text) {
    std::vector<std::string_view> words;
    split_words(text, words);
    return words;
}

// Whether a piece is counted depends only on whether it is the last one, so each piece's
// start is kept once the next one is found, and the last one's after the end.
void sub_word_starts(std::string_view word, std::vector<std::size_t>& starts) {
    starts.clear();
    const auto visit = [&starts](std::size_t start) { starts.push_back(start); };
    visit(0);
    std::size_t pieces = 0;
    std::size_t last_start = 0;
    std::size_t last_end = 0;
    std::size_t pos = 0;
    while (pos < word.size()) {
        const std::size_t start = pos;
        const Kind first = read(word, pos);
        if (first == Kind::ill_formed) {
            continue;
        }
        std::size_t end = pos;
        while (pos < word.size()) {
            const std::size_t next = pos;
            const Kind kind = read(word, pos);
            if (!continues(first, kind, word, next)) {
                pos = next;
                break;
            }
            end = pos;
        }
        if (pieces >= 2) {
            visit(last_start);
        }
        last_start = start;
        last_end = end;
        ++pieces;
    }
    if (pieces >= 2 && !is_uncounted_last_piece(word.substr(last_start, last_end - last_start))) {
        visit(last_start);
    }
}

std::vector<std::string_view> sub_words(std::string_view word) {
    std::vector<std::size_t> starts;
    sub_word_starts(word, starts);
    std::vector<std::string_view> result;
    result.reserve(starts.size());
    for (const std::size_t start : starts) {
        result.push_back(word.substr(start));
    }
    return result;
}

}  // namespace nivra::splitter
