/*
 * Derives a display name from a source: a file gives its stem with underscores as spaces and in
 * title case, other sources a fixed name. title_case() splits the text into words that remember
 * their byte offsets, decides for each whether to keep, lower or capitalise it, and copies the
 * white space between them unchanged. The words are views into the given text, which must outlive
 * them.
 */
#include "document_manager/modules/document_reader/default_name.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include <unicode/uchar.h>

#include "shared/utils/strings.h"
#include "shared/utils/utf8.h"

namespace nivra::document_reader {
namespace {

// Entries must be in lower case and without punctuation, since is_short_word() compares them with
// the lowered core of a word.
constexpr std::array<std::string_view, 19> short_words = {
    "a",  "an", "and", "as", "at",  "but", "by", "en",  "for", "if",
    "in", "of", "on",  "or", "the", "to",  "v",  "via", "vs"};

struct Word {
    std::string_view text;
    std::size_t start;
};

std::vector<Word> words_of(std::string_view text) {
    std::vector<Word> words;
    std::size_t pos = 0;
    std::optional<std::size_t> start;
    while (pos < text.size()) {
        // utf8::decode() moves pos past the character, so its start is saved first. The text " an
        // ox" gives "an" at 1 and "ox" at 5.
        const std::size_t at = pos;
        const bool blank = strings::is_white_space(utf8::decode(text, pos));
        if (blank && start) {
            words.push_back({text.substr(*start, at - *start), *start});
            start.reset();
        } else if (!blank && !start) {
            start = at;
        }
    }
    if (start) {
        words.push_back({text.substr(*start), *start});
    }
    return words;
}

bool is_part_punctuation(char c) {
    return c == ':' || c == '.' || c == ';' || c == '?' || c == '!';
}

// The abbreviations "v." and "vs." end in a full stop without ending a part.
bool ends_part(std::string_view word) {
    // back() needs a non-empty word; words_of() starts a word only at a character that is not
    // blank, so this holds.
    if (!is_part_punctuation(word.back())) {
        return false;
    }
    const std::string lower = strings::to_lower(word);
    return lower != "v." && lower != "vs.";
}

// The word without the quotes, brackets and punctuation around it.
std::string_view core_of(std::string_view word) {
    constexpr std::string_view around = "\"'([{)]},;:.!?";
    const std::size_t first = word.find_first_not_of(around);
    // A word made up of such characters alone, like "...", has an empty core and so matches no
    // short word.
    if (first == std::string_view::npos) {
        return {};
    }
    const std::size_t last = word.find_last_not_of(around);
    return word.substr(first, last - first + 1);
}

bool is_short_word(std::string_view word) {
    const std::string lower = strings::to_lower(core_of(word));
    return std::find(short_words.begin(), short_words.end(), lower) != short_words.end();
}

// Paths, addresses, domains, e-mail addresses, versions and names like "iPhone" are written
// the way their owners write them.
bool keep_as_written(std::string_view word) {
    if (word.find_first_of("/\\@") != std::string_view::npos) {
        return true;
    }
    // Something other than closing punctuation after the first dot marks a name: "node.js" is
    // kept, while "end.)" is not.
    const std::size_t dot = word.find('.');
    if (dot != std::string_view::npos &&
        word.find_first_not_of(".!?:;,)]}\"'", dot) != std::string_view::npos) {
        return true;
    }
    std::size_t pos = 0;
    bool seen_letter = false;
    while (pos < word.size()) {
        const auto c = static_cast<UChar32>(utf8::decode(word, pos));
        // A capital after an earlier letter keeps the word, as in "NASA"; in "3D" the capital is
        // the first letter and does not count.
        if (seen_letter && u_isupper(c)) {
            return true;
        }
        seen_letter = seen_letter || u_isalpha(c);
    }
    return false;
}

// The first letter in title case, everything else unchanged.
std::string capitalised(std::string_view word) {
    std::size_t pos = 0;
    while (pos < word.size()) {
        const std::size_t start = pos;
        const auto c = static_cast<UChar32>(utf8::decode(word, pos));
        if (u_isalpha(c)) {
            // Whatever stands before the first letter is copied as it is, so "(draft" becomes
            // "(Draft".
            std::string out(word.substr(0, start));
            utf8::append(out, static_cast<char32_t>(u_totitle(c)));
            out += word.substr(pos);
            return out;
        }
    }
    return std::string(word);
}

}  // namespace

// Short words are lowered only inside a part: "the lord of the rings: a guide" becomes "The Lord
// of the Rings: A Guide", where the colon makes "a" the first word of a new part.
std::string title_case(std::string_view text) {
    const std::vector<Word> words = words_of(text);
    std::string out;
    out.reserve(text.size());
    std::size_t copied = 0;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const Word& word = words[i];
        out += text.substr(copied, word.start - copied);
        copied = word.start + word.text.size();

        const bool first = i == 0 || ends_part(words[i - 1].text);
        const bool last = i + 1 == words.size() || ends_part(word.text);
        if (keep_as_written(word.text)) {
            out += word.text;
        } else if (!first && !last && is_short_word(word.text)) {
            out += strings::to_lower(word.text);
        } else {
            out += capitalised(word.text);
        }
    }
    // Adds white space after the last word, or the whole text when it has no words.
    out += text.substr(copied);
    return out;
}

std::string default_name(const Source& source) {
    const auto* file = std::get_if<source::File>(&source);
    if (file == nullptr) {
        return "New Document";
    }
    std::optional<std::string> stem = source.file_stem();
    if (!stem) {
        return source.location_or_empty();
    }
    // Done before title_case(), which splits only at white space: "my_trip_to_rome" becomes "My
    // Trip to Rome".
    std::replace(stem->begin(), stem->end(), '_', ' ');
    return title_case(*stem);
}

}  // namespace nivra::document_reader
