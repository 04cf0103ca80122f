// The splitter reads its character sets through a table; the patterns of splitter_constants
// say what the sets are. These tests hold the table to the patterns: every code point, and
// many generated words mixing the sets with ill-formed bytes, are split and cut into
// sub-words exactly as the patterns cut them.

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "compiled_pattern.h"
#include "indexer/utils/splitter.h"
#include "indexer/utils/splitter_constants.h"
#include "shared/utils/utf8.h"

namespace nivra {
namespace {

using PatternViews = std::vector<std::string_view>;

// The static is compiled on the first call and shared by the later ones; the tests below ask for
// it once per text, many thousands of times.
const CompiledPattern& compiled_white_space() {
    static const CompiledPattern pattern(splitter_constants::white_space_pattern);
    return pattern;
}

const CompiledPattern& tokenizer() {
    static const CompiledPattern pattern(splitter_constants::tokenizer_pattern);
    return pattern;
}

// Takes the text between white space matches as words, which relies on the matches arriving in
// ascending order. The views point into the text, so it must outlive them.
PatternViews words_by_pattern(std::string_view text) {
    PatternViews words;
    std::size_t word_start = 0;
    compiled_white_space().for_each_match(text, [&](std::size_t start, std::size_t end) {
        // Leading or adjacent matches leave nothing between them and must not yield an empty word.
        // If "a  b" matches at 1 to 2 and 2 to 3, the first adds "a", the second adds nothing, and
        // "b" is left for the end.
        if (start > word_start) {
            words.push_back(text.substr(word_start, start - word_start));
        }
        word_start = end;
    });
    if (word_start < text.size()) {
        words.push_back(text.substr(word_start));
    }
    return words;
}

// Builds the expected sub-words: the whole word, then the rest of the word from the start of each
// later piece. If "foo.bar" has the pieces "foo", "." and "bar", the result is "foo.bar", ".bar"
// and "bar".
PatternViews sub_words_by_pattern(std::string_view word) {
    struct Piece {
        std::size_t start;
        std::size_t end;
    };
    std::vector<Piece> pieces;
    tokenizer().for_each_match(word, [&](std::size_t start, std::size_t end) {
        pieces.push_back({start, end});
    });
    PatternViews result{word};
    // With no pieces, back() below would be undefined; with one, that piece would be taken as a
    // sub-word besides the whole word.
    if (pieces.size() < 2) {
        return result;
    }
    // The first piece is skipped because the whole word stands for it, and the last is left to the
    // check below.
    for (std::size_t i = 1; i + 1 < pieces.size(); ++i) {
        result.push_back(word.substr(pieces[i].start));
    }
    const Piece last = pieces.back();
    const std::string_view piece = word.substr(last.start, last.end - last.start);
    // Only the last piece can be dropped, and only when it is a single byte of the uncounted set;
    // the same character further in still starts a sub-word. A sign such as "€" takes three bytes
    // and so is kept even at the end.
    if (!(piece.size() == 1 && splitter_constants::uncounted_last_pieces.find(piece.front()) !=
                                   std::string_view::npos)) {
        result.push_back(word.substr(last.start));
    }
    return result;
}

std::string encoded(char32_t c) {
    std::string text;
    utf8::append(text, c);
    return text;
}

// Every character of the sets is in the first plane; of the others, which the patterns all
// class alike, every 64th is checked. One word shows a character's run with itself, with a
// following quote and inside brackets.
TEST(SplitterPatterns, CodePointsAreClassedAsThePatternsClassThem) {
    // Zero is left out. The step changes at 0x10000, and the last value checked is 0x10FFC0, as
    // the next step passes the limit.
    for (char32_t c = 1; c <= 0x10FFFF; c += c < 0x10000 ? 1 : 64) {
        // Surrogates are not characters that UTF-8 can encode; their byte form is among the
        // fragments of the next test instead.
        if (c >= 0xD800 && c <= 0xDFFF) {
            continue;
        }
        const std::string one = encoded(c);
        const std::string text = "a" + one + "b";
        const std::string word = "x" + one + one + "'y(" + one + ")";
        ASSERT_EQ(splitter::split_words(text), words_by_pattern(text))
            << std::hex << static_cast<std::uint32_t>(c);
        ASSERT_EQ(splitter::sub_words(word), sub_words_by_pattern(word))
            << std::hex << static_cast<std::uint32_t>(c);
    }
}

// Words put together from fragments of every set, and the bytes that UTF-8 forbids.
TEST(SplitterPatterns, GeneratedWordsAndTextsAreCutAsThePatternsCutThem) {
    // Joined fragments can form new characters: "\xC3" followed by "\x80" is a valid "À", and
    // "\xE2\x82" followed by "\x80" is U+2080. Both sides are therefore compared on the joined
    // text, not fragment by fragment.
    const std::vector<std::string> fragments = {"a",
                                                "Z",
                                                "7",
                                                "é",
                                                "中",
                                                "Σ",
                                                ".",
                                                "-",
                                                "'",
                                                "\"",
                                                "_",
                                                "\\",
                                                "(",
                                                ")",
                                                "{",
                                                "}",
                                                "<",
                                                ">",
                                                "[",
                                                "]",
                                                "€",
                                                "→",
                                                "…",
                                                "«",
                                                "„",
                                                "“",
                                                "\uFFFD",
                                                "\xC3",
                                                "\xFF",
                                                "\xE2\x82",
                                                "\x80",
                                                "\xED\xA0\x80",
                                                "\xF4\x90\x80\x80",
                                                "\xC0\xAF",
                                                " ",
                                                "\u00A0",
                                                "\u180E",
                                                "\u2028",
                                                "\u200B",
                                                "\t"};
    // The fixed seed makes a failure repeat on the next run with the same standard library.
    std::mt19937 random(2024);
    // Both bounds are inclusive, hence the minus one.
    std::uniform_int_distribution<std::size_t> pick(0, fragments.size() - 1);
    std::uniform_int_distribution<int> length(1, 12);
    for (int i = 0; i < 50'000; ++i) {
        std::string text;
        for (int n = length(random); n > 0; --n) {
            text += fragments[pick(random)];
        }
        ASSERT_EQ(splitter::split_words(text), words_by_pattern(text)) << text;
        // The text goes in uncut, so sub_words also meets white space, which the words from
        // split_words do not contain.
        ASSERT_EQ(splitter::sub_words(text), sub_words_by_pattern(text)) << text;
    }
}

}  // namespace
}  // namespace nivra
