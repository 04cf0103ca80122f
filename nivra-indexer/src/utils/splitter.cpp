#include "indexer/utils/splitter.h"

#include "indexer/utils/splitter_constants.h"
#include "utils/compiled_pattern.h"

namespace nivra::splitter {
namespace {

// Compiled on first use; C++ makes the initialisation of a function's static thread-safe.
const CompiledPattern& white_space() {
    static const CompiledPattern pattern(splitter_constants::white_space_pattern);
    return pattern;
}

const CompiledPattern& tokenizer() {
    static const CompiledPattern pattern(splitter_constants::tokenizer_pattern);
    return pattern;
}

bool is_uncounted_last_piece(std::string_view piece) {
    return piece.size() == 1 &&
           splitter_constants::uncounted_last_pieces.find(piece.front()) != std::string_view::npos;
}

}  // namespace

std::vector<std::string_view> split_words(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t word_start = 0;
    white_space().for_each_match(text, [&](std::size_t start, std::size_t end) {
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

std::vector<std::string_view> sub_words(std::string_view word) {
    std::vector<std::string_view> result;
    for_each_sub_word(word, [&result](std::string_view sub_word) { result.push_back(sub_word); });
    return result;
}

// Whether a piece is counted depends only on whether it is the last one, so each piece is
// passed on once the next one is found, and the last one after the end.
void for_each_sub_word(std::string_view word, const std::function<void(std::string_view)>& visit) {
    visit(word);
    std::size_t pieces = 0;
    std::size_t previous_start = 0;
    std::size_t previous_end = 0;
    tokenizer().for_each_match(word, [&](std::size_t start, std::size_t end) {
        if (pieces >= 2) {
            visit(word.substr(previous_start));
        }
        previous_start = start;
        previous_end = end;
        ++pieces;
    });
    if (pieces >= 2 &&
        !is_uncounted_last_piece(word.substr(previous_start, previous_end - previous_start))) {
        visit(word.substr(previous_start));
    }
}

}  // namespace nivra::splitter
