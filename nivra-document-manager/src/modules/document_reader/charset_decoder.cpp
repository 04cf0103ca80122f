/*
 * Extracts the charset from a Content-Type value and uses ICU to turn bytes in a named charset
 * into UTF-8. decode() sends the bytes through utf8::to_valid() when the name is absent, means
 * UTF-8 or cannot be opened, and also when ICU fails midway, so it has a result for each of these
 * cases.
 */
#include "modules/document_reader/charset_decoder.h"

#include <array>
#include <memory>

#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>

#include "shared/utils/strings.h"
#include "shared/utils/utf8.h"

namespace nivra::charset_decoder {
namespace {

struct ConverterClose {
    void operator()(UConverter* converter) const noexcept { ucnv_close(converter); }
};
using Converter = std::unique_ptr<UConverter, ConverterClose>;

// Always U+FFFD: ICU's own substitution would give U+001A for converters whose
// substitution byte is the ASCII SUB character.
void substitute_replacement_character(const void* /*context*/, UConverterToUnicodeArgs* args,
                                      const char* /*units*/, int32_t /*length*/,
                                      UConverterCallbackReason reason, UErrorCode* error) {
    // Reasons up to UCNV_IRREGULAR report bad input; the later ones announce a reset, close or
    // clone of the converter and need no output.
    if (reason > UCNV_IRREGULAR) {
        return;
    }
    // Clearing the error tells ICU that the bad input has been dealt with; left set, it would stop
    // the conversion.
    static constexpr UChar replacement = 0xFFFD;
    *error = U_ZERO_ERROR;
    ucnv_cbToUWriteUChars(args, &replacement, 1, 0, error);
}

bool is_utf8_label(std::string_view name) {
    const std::string lower = strings::to_lower(name);
    return lower == "utf-8" || lower == "utf8";
}

Converter open_converter(const std::string& charset) {
    UErrorCode error = U_ZERO_ERROR;
    Converter converter(ucnv_open(charset.c_str(), &error));
    if (U_FAILURE(error)) {
        return nullptr;
    }
    error = U_ZERO_ERROR;
    ucnv_setToUCallBack(converter.get(), substitute_replacement_character, nullptr, nullptr,
                        nullptr, &error);
    if (U_FAILURE(error)) {
        return nullptr;
    }
    return converter;
}

}  // namespace

// Walks the parameters after the first semicolon. For `text/html; boundary=x;
// Charset="ISO-8859-1"` it skips boundary, matches charset without regard to case and returns
// ISO-8859-1. The first charset parameter decides: if its value is empty, the result is none even
// when another follows.
std::optional<std::string> charset_of(std::string_view content_type) {
    std::size_t pos = content_type.find(';');
    while (pos != std::string_view::npos) {
        const std::size_t next = content_type.find(';', pos + 1);
        std::string_view parameter = content_type.substr(
            pos + 1, next == std::string_view::npos ? std::string_view::npos : next - pos - 1);
        // Moved on before the checks, because each continue below relies on pos already being at
        // the next parameter.
        pos = next;
        const std::size_t equals = parameter.find('=');
        if (equals == std::string_view::npos) {
            continue;
        }
        if (strings::to_lower(strings::trim(parameter.substr(0, equals))) != "charset") {
            continue;
        }
        std::string_view value = strings::trim(parameter.substr(equals + 1));
        // The size check stops a lone quote from counting as both the opening and the closing one.
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
            value = value.substr(1, value.size() - 2);
        }
        if (value.empty()) {
            return std::nullopt;
        }
        return std::string(value);
    }
    return std::nullopt;
}

std::string decode(std::string_view bytes, const std::optional<std::string>& charset) {
    // ucnv_open() takes a C string, so a name with a NUL inside would be cut short and could open
    // another charset.
    if (!charset || is_utf8_label(*charset) || charset->find('\0') != std::string::npos) {
        return utf8::to_valid(bytes);
    }
    Converter source = open_converter(*charset);
    UErrorCode error = U_ZERO_ERROR;
    Converter utf8(ucnv_open("UTF-8", &error));
    if (!source || U_FAILURE(error)) {
        return utf8::to_valid(bytes);
    }

    std::string out;
    out.reserve(bytes.size());
    std::array<char, 16 * 1024> chunk{};
    std::array<UChar, 1024> pivot{};
    // Equal pointers mark the pivot buffer as empty. Both live outside the loop because UTF-16
    // units may still wait there when a chunk is full.
    UChar* pivot_source = pivot.data();
    UChar* pivot_target = pivot.data();
    const char* input = bytes.data();
    const char* const input_end = bytes.data() + bytes.size();
    bool reset = true;
    do {
        // Each round refills the chunk from its start while input keeps its place: 40000 bytes of
        // ASCII output come in rounds of 16384, 16384 and 7232. Only the first round may reset the
        // converters, or their state would be lost.
        char* target = chunk.data();
        error = U_ZERO_ERROR;
        ucnv_convertEx(utf8.get(), source.get(), &target, chunk.data() + chunk.size(), &input,
                       input_end, pivot.data(), &pivot_source, &pivot_target,
                       pivot.data() + pivot.size(), reset, true, &error);
        reset = false;
        out.append(chunk.data(), static_cast<std::size_t>(target - chunk.data()));
    } while (error == U_BUFFER_OVERFLOW_ERROR);
    if (U_FAILURE(error)) {
        return utf8::to_valid(bytes);
    }
    return out;
}

}  // namespace nivra::charset_decoder
