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
        const int found = pcre2_match(code, reinterpret_cast<PCRE2_SPTR>(line.data()), line.size(),
                                      0, 0, match.get(), nullptr);
        if (found < 0) {
            continue;
        }
        const PCRE2_SIZE* offsets = pcre2_get_ovector_pointer(match.get());
        pairs.emplace_back(std::string(line.substr(0, offsets[0])),
                           std::string(line.substr(offsets[1])));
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
