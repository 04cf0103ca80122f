#include "compiled_pattern.h"

#include <memory>
#include <stdexcept>
#include <string>

namespace nivra {
namespace {

struct MatchDataFree {
    void operator()(pcre2_match_data* data) const noexcept { pcre2_match_data_free(data); }
};

// Only the whole match is read, so one pair of offsets serves every pattern; one block per
// thread keeps concurrent matching free of locks and of an allocation per call.
pcre2_match_data* thread_match_data() {
    thread_local std::unique_ptr<pcre2_match_data, MatchDataFree> data(
        pcre2_match_data_create(1, nullptr));
    if (!data) {
        throw std::bad_alloc();
    }
    return data.get();
}

}  // namespace

CompiledPattern::CompiledPattern(std::string_view pattern) {
    int error_code = 0;
    PCRE2_SIZE error_offset = 0;
    code_ = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(),
                          PCRE2_UTF | PCRE2_UCP | PCRE2_MATCH_INVALID_UTF, &error_code,
                          &error_offset, nullptr);
    if (code_ == nullptr) {
        PCRE2_UCHAR message[256];
        pcre2_get_error_message(error_code, message, sizeof(message));
        throw std::logic_error("pattern does not compile: " +
                               std::string(reinterpret_cast<const char*>(message)));
    }
    // Without JIT support the interpreter matches the same way, only slower.
    pcre2_jit_compile(code_, PCRE2_JIT_COMPLETE);
}

CompiledPattern::~CompiledPattern() {
    pcre2_code_free(code_);
}

bool CompiledPattern::find(std::string_view text, std::size_t offset, std::size_t& start,
                           std::size_t& end) const {
    pcre2_match_data* data = thread_match_data();
    const int result = pcre2_match(code_, reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(),
                                   offset, 0, data, nullptr);
    if (result < 0) {
        return false;
    }
    const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(data);
    start = ovector[0];
    end = ovector[1];
    return true;
}

}  // namespace nivra
