/*
 * Turns the filtered markup text into tokens on demand, one for each call that has input left.
 * Between calls only the position and a state are carried over; the state picks the method that
 * reads the next token, and that method sets the state for the one after. Plain elements go from
 * name to attributes to text, while the raw ones pass through a raw body and a separate terminator
 * step. The methods fill one shared token in place, so a caller must be done with it before asking
 * for the next.
 */
#include "parser_nivra/tokenizer/state.h"

#include <array>
#include <initializer_list>
#include <utility>

#include "shared/utils/byte_scan.h"

namespace nivra {

namespace tokenizer_detail {

// The size test comes first, which also keeps the index into the candidate in range; "MetaData"
// matches, "meta-data" does not.
bool opens_raw_content(std::string_view name) noexcept {
    // Every name that lower-cases to one of these is plain ASCII, so an ASCII comparison
    // without case is exact.
    constexpr std::string_view kNames[] = {"meta", "metadata", "htmlblock", "html-block",
                                           "html_block"};
    for (const std::string_view candidate : kNames) {
        if (candidate.size() != name.size()) {
            continue;
        }
        bool same = true;
        for (std::size_t i = 0; i < name.size() && same; ++i) {
            char c = name[i];
            if (c >= 'A' && c <= 'Z') {
                c = static_cast<char>(c - 'A' + 'a');
            }
            same = c == candidate[i];
        }
        if (same) {
            return true;
        }
    }
    return false;
}

}  // namespace tokenizer_detail

namespace {

// The bytes at which attribute words and element names stop to look; text and raw runs,
// which stop at fewer bytes and are much longer, are searched a block at a time instead.
// 0xC2 is the first byte of U+00A0, which separates words and ends names; the byte after it
// decides.
enum StopClass : std::uint8_t {
    kWordStop = 2,  // TAB, LF, CR, blank, "<", ">", backslash, 0xC2
    kNameStop = 4,  // TAB, LF, CR, blank, ">", "<", backslash, 0xC2
};

// Indexed by byte value, so lookups cast to unsigned char first: where char is signed, 0xC2 would
// otherwise be a negative index.
constexpr std::array<std::uint8_t, 256> kStops = [] {
    std::array<std::uint8_t, 256> table{};
    const auto mark = [&table](unsigned char c, std::uint8_t classes) { table[c] |= classes; };
    for (const unsigned char c : {'\n', '\r', '<', '\\', '\t', ' ', '>'}) {
        mark(c, kWordStop | kNameStop);
    }
    mark(0xC2, kWordStop | kNameStop);
    return table;
}();

// Typed as char to compare equal to text bytes even where char is signed; the plain number 0xC2
// would not.
constexpr char kNoBreakSpaceLead = '\xC2';
constexpr char kNoBreakSpaceTrail = '\xA0';

}  // namespace

Token* Tokenizer::next() {
    if (at_end()) {
        counters_->offset = input_size_;
        return nullptr;
    }
    // The position counts filtered text, so it is mapped back to the input before the line lookup.
    // This happens before the token is read, so the counters describe where it starts.
    lines_.advance_to(text_.input_offset(pos_));
    counters_->line = lines_.line();
    counters_->line_start = lines_.line_start();
    // Cleared up front: a method that runs out of input inside a tag sets no new state, and the
    // stream ends there.
    const State state = std::exchange(state_, State::None);
    switch (state) {
        case State::DocumentStart:
        case State::LineStart:
            line_start();
            return &token_;
        case State::Text:
            text();
            return &token_;
        case State::Attributes:
        case State::RawAttributes:
            attributes(state);
            return &token_;
        case State::RawContent:
            raw_content();
            return &token_;
        case State::RawTerminated:
            // Produced only once the character after the raw block's "<>" is there.
            state_ = State::Text;
            emit(TokenKind::ElementTerminator);
            return &token_;
        case State::None:
            return nullptr;
    }
    return nullptr;
}

// Called just after a backslash has been consumed. A backslash that ends the input is kept as a
// literal one, and false tells the caller to stop.
bool Tokenizer::append_escape(std::string& out) {
    if (at_end()) {
        out.push_back('\\');
        return false;
    }
    const char d = chars_[pos_++];
    switch (d) {
        case 'n':
            out.push_back('\n');
            break;
        case 'r':
            out.push_back('\r');
            break;
        case 't':
            out.push_back('\t');
            break;
        default:
            // The rest of a multi-byte character follows as ordinary bytes.
            out.push_back(d);
            break;
    }
    return true;
}

// Appends text up to a line end, "<" or the end of input. Escapes are resolved on the way and
// their character is consumed here, so "a\<b" stays one run, "a<b", and an escaped "n" adds a line
// feed without making a newline token.
void Tokenizer::text_run(std::string& out) {
    const std::size_t n = chars_.size();
    for (;;) {
        const std::size_t start = pos_;
        pos_ = byte_scan::find_first_of<'\n', '\r', '<', '\\'>(chars_.data(), pos_, n);
        out.append(chars_.data() + start, pos_ - start);
        if (at_end() || peek() != '\\') {
            return;
        }
        ++pos_;
        if (!append_escape(out)) {
            return;
        }
    }
}

// Only here do "#" and "@" have a meaning; once the state is Text they are ordinary characters, so
// "# @a" is a heading followed by the text "@a".
void Tokenizer::line_start() {
    switch (peek()) {
        case '\n':
            ++pos_;
            state_ = State::LineStart;
            emit(TokenKind::Newline);
            return;
        case '\r':
            ++pos_;
            if (!at_end() && peek() == '\n') {
                ++pos_;
            }
            state_ = State::LineStart;
            // A lone CR and a CR LF pair each give one newline token, both with this flag.
            emit(TokenKind::Newline).carriage_return = true;
            return;
        case '#': {
            ++pos_;
            // The first "#" is already consumed and not counted, so "###" has level 2.
            std::uint8_t level = 0;
            while (!at_end() && peek() == '#') {
                ++level;  // wraps: the level is the count of further "#" modulo 256
                ++pos_;
            }
            if (!at_end() && peek() == ' ') {
                ++pos_;
            }
            state_ = State::Text;
            emit(TokenKind::Heading).level = level;
            return;
        }
        case '@':
            ++pos_;
            if (!at_end() && peek() == ' ') {
                ++pos_;
            }
            state_ = State::Text;
            emit(TokenKind::Tagline);
            return;
        default:
            text();
            return;
    }
}

// Handles line ends through line_start, which calls back here only for other characters, so the
// two cannot recurse endlessly.
void Tokenizer::text() {
    const char c = peek();
    if (c == '\n' || c == '\r') {
        line_start();
        return;
    }
    if (c == '<') {
        ++pos_;
        after_open();
        return;
    }
    text_run(emit(TokenKind::Text).text);
    state_ = State::Text;
}

// Decides by the character after "<", which is already consumed. Before a blank or tab the "<" is
// plain text and the run goes on, so "< b" is a single text token.
void Tokenizer::after_open() {
    if (at_end()) {
        emit(TokenKind::OrphanedElementOpen);
        return;
    }
    switch (peek()) {
        case '\t':
        case ' ': {
            std::string& out = emit(TokenKind::Text).text;
            out.push_back('<');
            text_run(out);
            state_ = State::Text;
            return;
        }
        case '\n':
        case '\r':
            state_ = State::Text;
            // The line end is left unread, so the next call turns it into its own newline token.
            emit(TokenKind::Text).text.push_back('<');
            return;
        case '>':
            ++pos_;
            state_ = State::Text;
            emit(TokenKind::ElementTerminator);
            return;
        default:
            break;
    }
    // The first character is always taken; later ones run up to a blank, a line end, ">" or
    // U+00A0, and stray "<" and backslashes inside are dropped without ending the name.
    const std::size_t n = chars_.size();
    // A reference into the shared token, so the name grows in place. For "<a<b>" it becomes "ab".
    std::string& name = emit(TokenKind::Element).text;
    name.push_back(chars_[pos_++]);
    for (;;) {
        const std::size_t start = pos_;
        while (pos_ < n && (kStops[static_cast<unsigned char>(chars_[pos_])] & kNameStop) == 0) {
            ++pos_;
        }
        name.append(chars_.data() + start, pos_ - start);
        if (at_end()) {
            break;
        }
        const char c = peek();
        if (c == '<' || c == '\\') {
            ++pos_;
            continue;
        }
        // 0xC2 also starts other characters, such as U+00A9 (C2 A9). Unless A0 follows, it belongs
        // to the name and the scan resumes.
        if (c == kNoBreakSpaceLead && (pos_ + 1 >= n || chars_[pos_ + 1] != kNoBreakSpaceTrail)) {
            name.push_back(c);
            ++pos_;
            continue;
        }
        break;
    }
    state_ = tokenizer_detail::opens_raw_content(name) ? State::RawAttributes : State::Attributes;
}

// Each call skips separators and then gives one token: a single word, the completed element, or an
// unterminated one at the end of input.
void Tokenizer::attributes(State state) {
    const std::size_t n = chars_.size();
    while (!at_end()) {
        const char c = peek();
        if (c == '\t' || c == '\n' || c == '\r' || c == ' ') {
            ++pos_;
        } else if (c == kNoBreakSpaceLead && pos_ + 1 < n &&
                   chars_[pos_ + 1] == kNoBreakSpaceTrail) {
            pos_ += 2;
        } else {
            break;
        }
    }
    if (at_end()) {
        emit(TokenKind::UnterminatedElement);
        return;
    }
    const char c = chars_[pos_++];
    if (c == '>') {
        // The state still remembers which kind of element was opened, and this is where the raw
        // ones branch off.
        state_ = state == State::Attributes ? State::Text : State::RawContent;
        emit(TokenKind::ElementComplete);
        return;
    }
    std::string& word = emit(TokenKind::ElementAttribute).text;
    // Set before the word is read, so every return below leaves the tokenizer ready for the next
    // attribute.
    state_ = state;
    if (c == '"' || c == '\'') {
        quoted_word(c, word);
        return;
    }
    if (c == '\\' && state == State::Attributes) {
        if (!append_escape(word)) {
            return;
        }
    } else {
        word.push_back(c);
    }
    // The first character was taken whatever it was, which guarantees progress: attribute_word
    // stops before "<", so "a<b" gives the words "a" and "<b".
    attribute_word(word);
}

// Leaves the stopping byte unread for attributes to judge, which skips a separator and completes
// the element on ">".
void Tokenizer::attribute_word(std::string& out) {
    const std::size_t n = chars_.size();
    for (;;) {
        const std::size_t start = pos_;
        while (pos_ < n && (kStops[static_cast<unsigned char>(chars_[pos_])] & kWordStop) == 0) {
            ++pos_;
        }
        out.append(chars_.data() + start, pos_ - start);
        if (at_end()) {
            return;
        }
        const char c = peek();
        if (c == '\\') {
            ++pos_;
            if (!append_escape(out)) {
                return;
            }
            continue;
        }
        if (c == kNoBreakSpaceLead && (pos_ + 1 >= n || chars_[pos_ + 1] != kNoBreakSpaceTrail)) {
            out.push_back(c);
            ++pos_;
            continue;
        }
        return;
    }
}

// The opening quote is already consumed. Blanks and line ends are part of the word, and the other
// kind of quote is too.
void Tokenizer::quoted_word(char quote, std::string& out) {
    const std::size_t n = chars_.size();
    for (;;) {
        const std::size_t start = pos_;
        while (pos_ < n && chars_[pos_] != quote && chars_[pos_] != '>' && chars_[pos_] != '\\') {
            ++pos_;
        }
        out.append(chars_.data() + start, pos_ - start);
        if (at_end()) {
            return;
        }
        const char c = peek();
        if (c == quote) {
            ++pos_;
            return;
        }
        if (c == '>') {
            // An unescaped ">" ends even an unclosed quote and stays unread, so it still completes
            // the element; a literal one needs a backslash.
            return;
        }
        ++pos_;
        if (!append_escape(out)) {
            return;
        }
    }
}

// Gathers the whole body into one text token, empty when "<>" follows at once. Line ends stay in
// the text, and an escaped "<" cannot start the terminator.
void Tokenizer::raw_content() {
    const std::size_t n = chars_.size();
    std::string& out = emit(TokenKind::Text).text;
    bool terminated = false;
    for (;;) {
        const std::size_t start = pos_;
        pos_ = byte_scan::find_first_of<'<', '\\'>(chars_.data(), pos_, n);
        out.append(chars_.data() + start, pos_ - start);
        if (at_end()) {
            break;
        }
        const char c = chars_[pos_++];
        if (c == '<') {
            if (at_end()) {
                out.push_back('<');
                break;
            }
            const char d = chars_[pos_++];
            if (d == '>') {
                terminated = true;
                break;
            }
            // "<" and whatever follows it stay as written, so "<<>" does not end the block.
            out.push_back('<');
            out.push_back(d);
            continue;
        }
        if (!append_escape(out)) {
            break;
        }
    }
    // The terminator was consumed along with the body, so this state makes the next call report it
    // without moving the position. Without a terminator the input is used up.
    state_ = terminated ? State::RawTerminated : State::RawContent;
}

}  // namespace nivra
