#include "content/utils/split.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <memory>
#include <stdexcept>

namespace nivra::split {
namespace {

struct CodeDeleter {
    void operator()(pcre2_code* code) const { pcre2_code_free(code); }
};
struct MatchDataDeleter {
    void operator()(pcre2_match_data* data) const { pcre2_match_data_free(data); }
};

using Code = std::unique_ptr<pcre2_code, CodeDeleter>;
using MatchData = std::unique_ptr<pcre2_match_data, MatchDataDeleter>;

// Compiled once per process on first use; the compiled pattern is only read afterwards, which
// PCRE2 allows from any number of threads.
const pcre2_code& tag_pattern() {
    static const Code code = [] {
        constexpr std::string_view pattern = R"([,\.]?\s)";
        int error = 0;
        PCRE2_SIZE offset = 0;
        Code compiled(pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(),
                                    PCRE2_UTF | PCRE2_UCP | PCRE2_MATCH_INVALID_UTF, &error,
                                    &offset, nullptr));
        if (!compiled) {
            // The pattern is fixed; failing to compile it is a broken build, not bad input.
            throw std::logic_error("called `Result::unwrap()` on an `Err` value");
        }
        // Matching works without the JIT; it only makes it faster.
        pcre2_jit_compile(compiled.get(), PCRE2_JIT_COMPLETE);
        return compiled;
    }();
    return *code;
}

}  // namespace

void split_tags(std::string_view text, std::vector<std::string>& out) {
    if (text.empty()) {
        out.emplace_back();
        return;
    }
    const pcre2_code& code = tag_pattern();
    // Each thread keeps its own match data next to the shared pattern.
    thread_local const MatchData match_data(pcre2_match_data_create(1, nullptr));
    if (!match_data) {
        throw std::bad_alloc();
    }
    const auto* subject = reinterpret_cast<PCRE2_SPTR>(text.data());
    std::size_t piece_start = 0;
    std::size_t search_from = 0;
    while (search_from <= text.size()) {
        const int found =
            pcre2_match(&code, subject, text.size(), search_from, 0, match_data.get(), nullptr);
        if (found < 0) {
            break;
        }
        const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(match_data.get());
        out.emplace_back(text.substr(piece_start, ovector[0] - piece_start));
        piece_start = ovector[1];
        // The pattern always consumes a character, so the search moves on.
        search_from = ovector[1];
    }
    out.emplace_back(text.substr(piece_start));
}

}  // namespace nivra::split
