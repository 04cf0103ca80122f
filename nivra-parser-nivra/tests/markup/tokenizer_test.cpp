/*
 * Runs input through the tokenizer to its end and compares the tokens and, where it matters, the
 * line numbers, line starts, hidden spans and final byte offset. The tokenize helper collects all
 * of this for one input, and the table, position and block tests each look at the part they need.
 * Comment modes work beneath the tokens: a hidden comment leaves no token, and the text on both
 * sides of it joins into one. Lines and offsets still count the hidden bytes.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "parser_nivra/tokenizer/token.h"
#include "parser_nivra/tokenizer/tokenizer_stack.h"

namespace nivra {

// Writes the kind and, in brackets, the detail that belongs to it. A text token with an empty
// string prints as the bare kind, just like a token that carries no text.
void PrintTo(const Token& token, std::ostream* out) {
    *out << token::kind_name(token.kind);
    if (token.kind == TokenKind::Heading) {
        *out << "(" << int{token.level} << ")";
    } else if (token.kind == TokenKind::Newline) {
        *out << (token.carriage_return ? "(cr)" : "(lf)");
    } else if (!token.text.empty()) {
        *out << "(\"" << token.text << "\")";
    }
}

namespace {

// What one run produced. The three vectors grow together, so one index gives a token, its line
// (from 1) and the byte offset at which that line starts (from 0).
struct Tokenized {
    std::vector<Token> tokens;
    std::vector<std::uint64_t> lines;
    std::vector<std::uint64_t> line_starts;
    HiddenSpans spans;
    SharedCounters counters;
};

Tokenized tokenize(std::string_view input, CommentMode mode) {
    Tokenized result;
    // The tokenizer works on the counters and spans of the result itself, so their final values
    // are still there once the tokenizer is gone.
    with_tokenizer(mode, CharSource::from_str(input), result.counters, result.spans,
                   [&](auto& tokenizer) {
                       // token_line and token_line_start describe the token that next gave last,
                       // so they are read before the following call.
                       while (auto token = tokenizer.next()) {
                           result.tokens.push_back(std::move(*token));
                           result.lines.push_back(tokenizer.token_line());
                           result.line_starts.push_back(tokenizer.token_line_start());
                       }
                   });
    return result;
}

Token text(std::string t) {
    return Token::text_of(std::move(t));
}
Token element(std::string name) {
    return Token::element(std::move(name));
}
Token attribute(std::string word) {
    return Token::attribute(std::move(word));
}

// A row of the table. Only tokens are compared here; lines, offsets and spans have their own tests
// below.
struct TokenCase {
    const char* name;
    std::string_view input;
    std::vector<Token> expected;
    CommentMode mode = CommentMode::Keep;
};

class TokenizerTest : public ::testing::TestWithParam<TokenCase> {};

TEST_P(TokenizerTest, GivesTheTokens) {
    const TokenCase& c = GetParam();
    EXPECT_EQ(tokenize(c.input, c.mode).tokens, c.expected);
}

// Defined ahead of kTokenCases, whose row holds a view into it. The level is the hash count less
// one, 257 - 1 = 256, and wraps to 0.
const std::string k257HashTokens(257, '#');

// Adjacent text joins into one token, but a lone < starts a new one: "a < b" gives "a " and "< b".
// Input that stops after a blank in a tag gives unterminated, while a stop within the name adds
// nothing. In Strip mode a single > inside a comment is skipped with the character after it, so
// a<<x>y>>b leaves ab. A raw block resolves escapes but keeps tags as text; its text token appears
// even when empty, and its closing <> gives no token when the input ends there.
const TokenCase kTokenCases[] = {
    // Headings and taglines.
    {"one_hash_is_level_zero", "#", {Token::heading(0)}},
    {"three_hashes_are_level_two", "###", {Token::heading(2)}},
    {"word_after_hashes", "##x", {Token::heading(1), text("x")}},
    {"one_blank_after_hashes_dropped", "## x", {Token::heading(1), text("x")}},
    {"second_blank_kept", "##  x", {Token::heading(1), text(" x")}},
    {"hash_after_text_is_text", "a #b", {text("a #b")}},
    {"hash_on_second_line",
     "a\n# b",
     {text("a"), Token::newline(false), Token::heading(0), text("b")}},
    {"escaped_hash", "\\#x", {text("#x")}},
    {"escaped_at", "\\@x", {text("@x")}},
    {"tagline", "@ tag", {Token::tagline(), text("tag")}},
    {"hashes_wrap_modulo_256", k257HashTokens, {Token::heading(0)}},
    // Text, "<" and line ends.
    {"lone_open_between_blanks", "a < b", {text("a "), text("< b")}},
    {"open_at_line_end", "a <\nb", {text("a "), text("<"), Token::newline(false), text("b")}},
    {"open_then_tab", "<\tx", {text("<\tx")}},
    {"orphaned_open", "x<", {text("x"), Token::orphaned_open()}},
    {"name_then_blank_then_end", "<b ", {element("b"), Token::unterminated()}},
    {"name_ends_input", "<b", {element("b")}},
    {"terminator", "a<>b", {text("a"), Token::terminator(), text("b")}},
    {"crlf_is_one_newline", "a\r\nb", {text("a"), Token::newline(true), text("b")}},
    {"lone_cr", "a\rb", {text("a"), Token::newline(true), text("b")}},
    {"lf", "a\n\nb", {text("a"), Token::newline(false), Token::newline(false), text("b")}},
    {"escapes_in_text", "a\\tb\\nc\\\\d\\<e", {text("a\tb\nc\\d<e")}},
    {"backslash_at_end", "a\\", {text("a\\")}},
    {"invalid_bytes_are_replaced",
     "a\xFF"
     "b\xE2\x82"
     "c\xF0",
     {text("a\xEF\xBF\xBD"
           "b\xEF\xBF\xBD"
           "c\xEF\xBF\xBD")}},
    // Element names and attribute words.
    {"element_with_attributes",
     "<x a b>",
     {element("x"), attribute("a"), attribute("b"), Token::complete()}},
    {"quoted_and_bare_words",
     "<x \"a b\"c>",
     {element("x"), attribute("a b"), attribute("c"), Token::complete()}},
    {"single_quotes", "<x 'a \"b'>", {element("x"), attribute("a \"b"), Token::complete()}},
    {"quote_stops_at_close",
     "<x 'a>b",
     {element("x"), attribute("a"), Token::complete(), text("b")}},
    {"open_starts_next_word",
     "<x a<b>",
     {element("x"), attribute("a"), attribute("<b"), Token::complete()}},
    {"escaped_blank_in_word", "<x a\\ b>", {element("x"), attribute("a b"), Token::complete()}},
    {"escaped_first_character", "<x \\>>", {element("x"), attribute(">"), Token::complete()}},
    {"no_break_space_separates",
     "<x a\xC2\xA0"
     "b>",
     {element("x"), attribute("a"), attribute("b"), Token::complete()}},
    {"open_and_backslash_skipped_in_name", "<a<b\\c>", {element("abc"), Token::complete()}},
    {"name_keeps_case", "<Foo>", {element("Foo"), Token::complete()}},
    {"end_inside_quote", "<x \"ab", {element("x"), attribute("ab")}},
    // Raw blocks.
    {"raw_block",
     "<html-block>a\\nb<>x",
     {element("html-block"), Token::complete(), text("a\nb"), Token::terminator(), text("x")}},
    {"raw_block_ending_the_input",
     "<html-block>a\\nb<>",
     {element("html-block"), Token::complete(), text("a\nb")}},
    {"open_before_terminator_keeps_raw_open",
     "<html-block>x<<>y",
     {element("html-block"), Token::complete(), text("x<<>y")}},
    {"raw_block_keeps_lines_and_tags",
     "<HTML_BLOCK><b>\n</b><>",
     {element("HTML_BLOCK"), Token::complete(), text("<b>\n</b>")}},
    {"empty_raw_block",
     "<meta><>a",
     {element("meta"), Token::complete(), text(""), Token::terminator(), text("a")}},
    {"raw_attributes_keep_backslash",
     "<metadata \\x>",
     {element("metadata"), attribute("\\x"), Token::complete()}},
    // Comment modes.
    {"keep_reads_comment_as_element", "<<c>>", {element("<c"), Token::complete(), text(">")}},
    {"strip_removes_comment", "a<<note>>b", {text("ab")}, CommentMode::Strip},
    {"strip_drops_lone_close_with_next", "a<<x>y>>b", {text("ab")}, CommentMode::Strip},
    {"strip_consecutive_comments", "a<<x>><<y>>b", {text("ab")}, CommentMode::Strip},
    {"strip_escaped_open",
     "\\<<x>>",
     {text("<"), element("x"), Token::complete(), text(">")},
     CommentMode::Strip},
    {"strip_comment_to_end", "a<<x", {text("a")}, CommentMode::Strip},
    {"strip_keeps_elements",
     "<b>x<>",
     {element("b"), Token::complete(), text("x"), Token::terminator()},
     CommentMode::Strip},
    {"marked_hides_region", "a<<x>>hidden<<>>b", {text("ab")}, CommentMode::HideMarked},
    {"marked_regions_nest", "a<<x>>h<<y>>h<<>>h<<>>b", {text("ab")}, CommentMode::HideMarked},
    {"marked_empty_comment_outside", "a<<>>b", {text("ab")}, CommentMode::HideMarked},
    {"private_hides_region",
     "a<<private>>secret\nmore<<>>b\n<Foo>",
     {text("ab"), Token::newline(false), element("Foo"), Token::complete()},
     CommentMode::HidePrivate},
    {"private_other_comment_vanishes", "a<<note>>b", {text("ab")}, CommentMode::HidePrivate},
    {"private_regions_nest", "a<<p>>x<<y>>z<<>>w<<>>b", {text("ab")}, CommentMode::HidePrivate},
    {"private_hides_after_open_and_backslash",
     "a<<p>>x<y\\z<<>>b",
     {text("ab")},
     CommentMode::HidePrivate},
    {"private_marker_is_exact", "a<<Private>>b", {text("ab")}, CommentMode::HidePrivate},
};

INSTANTIATE_TEST_SUITE_P(Tokens, TokenizerTest, ::testing::ValuesIn(kTokenCases),
                         [](const auto& test_info) { return std::string(test_info.param.name); });

TEST(TokenizerPositions, CountLinesAndLineStarts) {
    // "a", CR LF, "bé", LF, "<x>": the token after a line break starts the next line.
    const Tokenized result = tokenize("a\r\nb\xC3\xA9\n<x>", CommentMode::Keep);
    EXPECT_EQ(result.lines, (std::vector<std::uint64_t>{1, 1, 2, 2, 3, 3}));
    EXPECT_EQ(result.line_starts, (std::vector<std::uint64_t>{0, 0, 3, 3, 7, 7}));
    EXPECT_EQ(result.counters.offset, 10u);
}

TEST(TokenizerPositions, HiddenLinesStillCount) {
    const Tokenized result =
        tokenize("a<<private>>secret\nmore<<>>b\n<Foo>", CommentMode::HidePrivate);
    EXPECT_EQ(result.lines, (std::vector<std::uint64_t>{1, 2, 3, 3}));
    EXPECT_EQ(result.spans, (HiddenSpans{{1, 27}}));
}

// A private region still open at the end is closed at the input's length, here 13 bytes. Two
// regions that touch stay two spans, 0 to 10 and 10 to 20, instead of being merged. HideMarked
// hides its region too but records no span.
TEST(TokenizerPositions, PrivateRegionOpenAtEndIsRecorded) {
    EXPECT_EQ(tokenize("a<<priv>>rest", CommentMode::HidePrivate).spans, (HiddenSpans{{1, 13}}));
    EXPECT_EQ(tokenize("<<p>>a<<>><<p>>b<<>>", CommentMode::HidePrivate).spans,
              (HiddenSpans{{0, 10}, {10, 20}}));
    EXPECT_TRUE(tokenize("a<<x>>b<<>>", CommentMode::HideMarked).spans.empty());
}

// Text and raw runs are searched 16 bytes at a time, with the last bytes of the input one at
// a time: each stop is placed on both sides of a block boundary and as the very last byte.
TEST(TokenizerBlocks, StopsAroundBlockBoundariesAndAtTheEnd) {
    struct Ending {
        const char* name;
        std::string_view input;
        // The tokens after the run of "a" bytes, which is their text.
        std::vector<Token> rest;
    };
    // An escape or a trailing backslash adds to the run's own text, so those rows expect no
    // further token.
    const Ending endings[] = {
        {"nothing", "", {}},
        {"line_feed", "\n", {Token::newline(false)}},
        {"carriage_return", "\r", {Token::newline(true)}},
        {"element", "<b>", {element("b"), Token::complete()}},
        {"orphaned_open", "<", {Token::orphaned_open()}},
        {"escape", "\\n", {}},
        {"backslash_at_end", "\\", {}},
    };
    // The lengths sit one below, on and one above 16, 32 and 48; with 14 the two-byte escape ends
    // exactly on the first boundary.
    for (const std::size_t length : {1, 14, 15, 16, 17, 31, 32, 33, 47, 48, 49}) {
        const std::string run(length, 'a');
        for (const Ending& ending : endings) {
            SCOPED_TRACE(testing::Message() << length << " bytes, then " << ending.name);
            std::string own_text = run;
            // Comparing with a string_view compares characters; two plain char pointers would be
            // compared by address.
            if (ending.name == std::string_view("escape")) {
                own_text += '\n';
            } else if (ending.name == std::string_view("backslash_at_end")) {
                own_text += '\\';
            }
            std::vector<Token> expected{text(own_text)};
            expected.insert(expected.end(), ending.rest.begin(), ending.rest.end());
            const Tokenized result = tokenize(run + std::string(ending.input), CommentMode::Keep);
            EXPECT_EQ(result.tokens, expected);
            // The offset must reach the end of the input, so a stop at the very last byte is
            // neither left unread nor counted twice.
            EXPECT_EQ(result.counters.offset, length + ending.input.size());
        }
        SCOPED_TRACE(testing::Message() << length << " bytes of raw content");
        EXPECT_EQ(tokenize("<meta>" + run + "<>x", CommentMode::Keep).tokens,
                  (std::vector<Token>{element("meta"), Token::complete(), text(run),
                                      Token::terminator(), text("x")}));
        // In raw content a < at the end of the input stays text, where plain text gives an
        // orphaned open.
        EXPECT_EQ(tokenize("<meta>" + run + "\\n<", CommentMode::Keep).tokens,
                  (std::vector<Token>{element("meta"), Token::complete(), text(run + "\n<")}));
        // The line after a run starts right behind its line feed.
        const Tokenized lines = tokenize(run + "\n" + run, CommentMode::Keep);
        // With a run of 16 bytes the second line starts at 17.
        EXPECT_EQ(lines.line_starts, (std::vector<std::uint64_t>{0, 0, length + 1}));
    }
}

// Each of the three runs must come out as one token of 100000 characters, neither cut nor split.
TEST(TokenizerLength, NamesWordsAndTextsHaveNoLimit) {
    const std::string long_word(100000, 'w');
    const Tokenized result =
        tokenize("<" + long_word + " " + long_word + ">" + long_word, CommentMode::Keep);
    EXPECT_EQ(result.tokens, (std::vector<Token>{element(long_word), attribute(long_word),
                                                 Token::complete(), text(long_word)}));
}

}  // namespace
}  // namespace nivra
