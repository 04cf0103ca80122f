#include "parser_nivra/tokenizer/state.h"

namespace nivra::tokenizer_detail {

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

}  // namespace nivra::tokenizer_detail
