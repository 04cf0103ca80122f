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
    std::vector<std::string_view> result{word};
    struct Piece {
        std::size_t start;
        std::size_t end;
    };
    std::vector<Piece> pieces;
    tokenizer().for_each_match(word, [&](std::size_t start, std::size_t end) {
        pieces.push_back({start, end});
    });
    if (pieces.size() < 2) {
        return result;
    }
    std::size_t counted = pieces.size();
    const Piece& last = pieces.back();
    if (is_uncounted_last_piece(word.substr(last.start, last.end - last.start))) {
        --counted;
    }
    for (std::size_t i = 1; i < counted; ++i) {
        result.push_back(word.substr(pieces[i].start));
    }
    return result;
}

}  // namespace nivra::splitter
