#include "shared/components/configuration/configuration.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <memory>
#include <stdexcept>

#include "shared/utils/strings.h"

namespace nivra::configuration {

namespace {

// Blanks around ":" or "=" belong to the separator because the first alternative wins at
// the leftmost position. UCP makes \s match Unicode white space such as U+00A0; invalid
// UTF-8 in a line must not stop the match, hence MATCH_INVALID_UTF.
constexpr std::string_view kSeparator = R"(\s*[:=]\s*|\s+)";

struct CodeDeleter {
    void operator()(pcre2_code* code) const noexcept { pcre2_code_free(code); }
};
struct MatchDataDeleter {
    void operator()(pcre2_match_data* data) const noexcept { pcre2_match_data_free(data); }
};

const pcre2_code* separator() {
    static const std::unique_ptr<pcre2_code, CodeDeleter> code = [] {
        int error = 0;
        PCRE2_SIZE offset = 0;
        pcre2_code* compiled = pcre2_compile(
            reinterpret_cast<PCRE2_SPTR>(kSeparator.data()), kSeparator.size(),
            PCRE2_UTF | PCRE2_UCP | PCRE2_MATCH_INVALID_UTF, &error, &offset, nullptr);
        if (compiled == nullptr) {
            throw std::logic_error("the configuration separator pattern does not compile");
        }
        // Matching works without the JIT; it only makes it faster. Every line of every
        // metadata block is matched, so the interpreter's cost showed in large documents.
        pcre2_jit_compile(compiled, PCRE2_JIT_COMPLETE);
        return std::unique_ptr<pcre2_code, CodeDeleter>(compiled);
    }();
    return code.get();
}

bool is_ascii_blank(char c) noexcept {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool is_ascii(char c) noexcept {
    return static_cast<unsigned char>(c) < 0x80;
}

// Where the separator of a line lies, when the line decides it in ASCII alone.
struct Separator {
    enum class Found { yes, none, ask_the_pattern } found;
    std::size_t begin = 0;
    std::size_t end = 0;
};

// The pattern's own answer for the usual line, without running it: the separator starts at
// the first blank, ":" or "=", and takes the blanks around a ":" or "=" that follows it. A
// byte beyond ASCII where the answer depends on it (a Unicode blank, or an invalid sequence
// that the pattern steps over) leaves the line to the pattern. Matching costs a document one
// call per line of every metadata block.
Separator ascii_separator(std::string_view line) noexcept {
    using Found = Separator::Found;
    const auto is_sign = [](char c) { return c == ':' || c == '='; };
    const auto blanks_end = [line](std::size_t at) {
        while (at < line.size() && is_ascii_blank(line[at])) {
            ++at;
        }
        return at;
    };
    std::size_t begin = 0;
    while (begin < line.size() && !is_ascii_blank(line[begin]) && !is_sign(line[begin])) {
        if (!is_ascii(line[begin])) {
            return {Found::ask_the_pattern};
        }
        ++begin;
    }
    if (begin == line.size()) {
        return {Found::none};
    }
    std::size_t end = blanks_end(begin);
    if (end < line.size() && is_sign(line[end])) {
        end = blanks_end(end + 1);
    }
    if (end < line.size() && !is_ascii(line[end])) {
        return {Found::ask_the_pattern};
    }
    return {Found::yes, begin, end};
}

}  // namespace

std::vector<std::pair<std::string, std::string>> lines(std::string_view text) {
    std::vector<std::pair<std::string, std::string>> pairs;
    const pcre2_code* code = separator();
    // Each thread keeps its own match data next to the shared pattern: a document calls this
    // once per metadata block.
    thread_local const std::unique_ptr<pcre2_match_data, MatchDataDeleter> match(
        pcre2_match_data_create_from_pattern(code, nullptr));
    if (!match) {
        throw std::bad_alloc();
    }

    std::size_t begin = 0;
    while (begin <= text.size()) {
        std::size_t end = text.find('\n', begin);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string_view line = text.substr(begin, end - begin);
        begin = end + 1;
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        line = strings::trim(line);
        if (line.empty() || line.front() == '#') {
            continue;
        }
        Separator split = ascii_separator(line);
        if (split.found == Separator::Found::ask_the_pattern) {
            if (pcre2_match(code, reinterpret_cast<PCRE2_SPTR>(line.data()), line.size(), 0, 0,
                            match.get(), nullptr) < 0) {
                continue;
            }
            const PCRE2_SIZE* offsets = pcre2_get_ovector_pointer(match.get());
            split = {Separator::Found::yes, offsets[0], offsets[1]};
        }
        if (split.found == Separator::Found::none) {
            continue;
        }
        pairs.emplace_back(std::string(line.substr(0, split.begin)),
                           std::string(line.substr(split.end)));
    }
    return pairs;
}

std::unordered_map<std::string, std::string> parse(std::string_view text, bool case_sensitive) {
    return to_map(lines(text), case_sensitive);
}

std::unordered_map<std::string, std::string> to_map(
    std::vector<std::pair<std::string, std::string>> pairs, bool case_sensitive) {
    std::unordered_map<std::string, std::string> map;
    for (auto& [key, value] : pairs) {
        map.insert_or_assign(case_sensitive ? std::move(key) : strings::to_lower(key),
                             std::move(value));
    }
    return map;
}

}  // namespace nivra::configuration
