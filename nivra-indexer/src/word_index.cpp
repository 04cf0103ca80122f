#include "indexer/word_index.h"

#include "shared/utils/strings.h"
#include "shared/utils/utf8.h"

namespace nivra {
namespace {

// The text up to the end of its first `count` code points; an ill-formed sequence counts as
// the one replacement character it is read as.
std::string_view first_code_points(std::string_view text, std::size_t count) {
    std::size_t pos = 0;
    for (std::size_t i = 0; i < count && pos < text.size(); ++i) {
        if (static_cast<unsigned char>(text[pos]) < 0x80) {
            ++pos;
        } else {
            utf8::decode(text, pos);
        }
    }
    return text.substr(0, pos);
}

}  // namespace

std::string WordIndex::normalise(std::string_view word) {
    return strings::to_lower(word);
}

// The word is cut before lower-casing too, so that a key costs the same for a token of any
// length. Lower-casing turns each code point into one or more, so the cut word holds every
// code point the key needs; and since it reads the word's end (a final sigma), the key of a
// word's first characters is then also the key of the whole word.
std::string WordIndex::key(std::string_view word) {
    std::string key = normalise(first_code_points(word, max_key_code_points));
    key.resize(first_code_points(key, max_key_code_points).size());
    return key;
}

}  // namespace nivra
