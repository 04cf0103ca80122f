#include "utils/url_detail.h"

#include <arpa/inet.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

#include <fmt/format.h>
#include <unicode/bytestream.h>
#include <unicode/idna.h>

#include "shared/utils/strings.h"
#include "shared/utils/utf8.h"

namespace nivra::urls::detail {

namespace {

// Applied to the mapped domain, not to the input, so a delimiter hidden by percent-encoding is
// caught as well: "a%2Fb" decodes to "a/b" and is refused for its slash.
bool is_forbidden_domain_byte(unsigned char c) noexcept {
    if (c <= 0x20 || c == 0x7F) {
        return true;
    }
    switch (c) {
        case '#':
        case '%':
        case '/':
        case ':':
        case '<':
        case '>':
        case '?':
        case '@':
        case '[':
        case '\\':
        case ']':
        case '^':
        case '|':
            return true;
        default:
            return false;
    }
}

// Returns at least one part, so callers may use back() unchecked. Empty parts are kept: "a..b"
// gives "a", "" and "b", and "a." gives "a" and "". The parts are views into the argument and must
// not outlive it.
std::vector<std::string_view> split_dots(std::string_view text) {
    std::vector<std::string_view> parts;
    std::size_t begin = 0;
    while (true) {
        const std::size_t dot = text.find('.', begin);
        if (dot == std::string_view::npos) {
            parts.push_back(text.substr(begin));
            return parts;
        }
        parts.push_back(text.substr(begin, dot - begin));
        begin = dot + 1;
    }
}

// Decimal, "0x" hexadecimal or leading-zero octal, as browsers have always read IPv4
// parts. Values beyond 32 bits saturate; the caller refuses them anyway.
std::optional<std::uint64_t> parse_ipv4_number(std::string_view text) {
    if (text.empty()) {
        return std::nullopt;
    }
    unsigned radix = 10;
    // A bare "0x" passes this test and leaves no digits, so it counts as 0. A lone "0" is too
    // short for either prefix and is read as decimal.
    if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        text.remove_prefix(2);
        radix = 16;
    } else if (text.size() >= 2 && text[0] == '0') {
        text.remove_prefix(1);
        radix = 8;
    }
    std::uint64_t value = 0;
    // Above 2^32, so a saturated value still fails the caller's range checks, and small enough
    // that multiplying it by 16 cannot overflow 64 bits however many digits follow.
    constexpr std::uint64_t kSaturated = std::uint64_t{1} << 40;
    for (char c : text) {
        const int digit = hex_digit_value(c);
        if (digit < 0 || static_cast<unsigned>(digit) >= radix) {
            return std::nullopt;
        }
        value = std::min(kSaturated, value * radix + static_cast<unsigned>(digit));
    }
    return value;
}

// Decides whether a domain must be an IPv4 address or nothing. One trailing dot is ignored, so
// "1.2.3.4." counts.
bool ends_in_a_number(std::string_view domain) {
    std::vector<std::string_view> parts = split_dots(domain);
    if (parts.back().empty()) {
        if (parts.size() == 1) {
            return false;
        }
        parts.pop_back();
    }
    const std::string_view last = parts.back();
    if (!last.empty() && last.find_first_not_of("0123456789") == std::string_view::npos) {
        return true;
    }
    return parse_ipv4_number(last).has_value();
}

std::optional<std::string> parse_ipv4(std::string_view domain) {
    std::vector<std::string_view> parts = split_dots(domain);
    if (parts.back().empty() && parts.size() > 1) {
        parts.pop_back();
    }
    if (parts.size() > 4) {
        return std::nullopt;
    }
    std::vector<std::uint64_t> numbers;
    for (std::string_view part : parts) {
        const auto number = parse_ipv4_number(part);
        if (!number) {
            return std::nullopt;
        }
        numbers.push_back(*number);
    }
    for (std::size_t i = 0; i + 1 < numbers.size(); ++i) {
        if (numbers[i] > 255) {
            return std::nullopt;
        }
    }
    const std::uint64_t last = numbers.back();
    // The limit is 256 to the power of the bytes left: 2^32 for a single part, 2^24 for two parts
    // and 256 for four.
    if (last >= (std::uint64_t{1} << (8 * (5 - numbers.size())))) {
        return std::nullopt;
    }
    std::uint64_t address = last;
    for (std::size_t i = 0; i + 1 < numbers.size(); ++i) {
        address += numbers[i] << (8 * (3 - i));
    }
    return fmt::format("{}.{}.{}.{}", (address >> 24) & 0xFF, (address >> 16) & 0xFF,
                       (address >> 8) & 0xFF, address & 0xFF);
}

// The longest run of two or more zero pieces (the first of equal runs) becomes "::".
std::optional<std::string> parse_ipv6(std::string_view text) {
    const std::string address(text);
    std::array<unsigned char, 16> bytes{};
    if (inet_pton(AF_INET6, address.c_str(), bytes.data()) != 1) {
        return std::nullopt;
    }
    std::array<unsigned, 8> pieces{};
    for (std::size_t i = 0; i < 8; ++i) {
        pieces[i] = (unsigned{bytes[2 * i]} << 8) | bytes[2 * i + 1];
    }
    // 8 means that nothing is compressed. Starting the longest run at 1 leaves a single zero piece
    // written out as "0", and the strict comparison below keeps the first of equal runs.
    std::size_t compress = 8;
    std::size_t longest = 1;
    for (std::size_t i = 0; i < 8;) {
        std::size_t run = 0;
        while (i + run < 8 && pieces[i + run] == 0) {
            ++run;
        }
        if (run > longest) {
            longest = run;
            compress = i;
        }
        i += run == 0 ? 1 : run;
    }
    std::string out = "[";
    for (std::size_t i = 0; i < 8; ++i) {
        if (i == compress) {
            // A piece before the run has already written its own colon, so one more completes the
            // "::". Only a run at the very start has to write both.
            out += i == 0 ? "::" : ":";
            i += longest - 1;
            continue;
        }
        out += fmt::format("{:x}", pieces[i]);
        if (i != 7) {
            out += ':';
        }
    }
    out += ']';
    return out;
}

// Built once and shared by later calls. If creation throws, the static stays uninitialised and the
// next call tries again.
const icu::IDNA& uts46() {
    // Non-transitional processing keeps "ß" and "ς"; hyphen and length rules stay off, as
    // browsers do for addresses typed by people.
    static const std::unique_ptr<icu::IDNA> idna = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::IDNA> created(icu::IDNA::createUTS46Instance(
            UIDNA_CHECK_BIDI | UIDNA_CHECK_CONTEXTJ | UIDNA_NONTRANSITIONAL_TO_ASCII |
                UIDNA_NONTRANSITIONAL_TO_UNICODE,
            status));
        if (U_FAILURE(status) || !created) {
            throw std::runtime_error("ICU has no UTS #46 data");
        }
        return created;
    }();
    return *idna;
}

// Expects valid UTF-8 whose size fits in 32 bits, which parse_host ensures.
std::optional<std::string> domain_to_ascii(const std::string& domain) {
    const bool ascii = std::all_of(domain.begin(), domain.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (ascii) {
        // Only "xn--" labels need the IDNA check; plain ASCII just folds its case.
        const auto is_punycode = [](std::string_view label) {
            return label.size() >= 4 && strings::to_lower(label.substr(0, 4)) == "xn--";
        };
        const auto labels = split_dots(domain);
        if (std::none_of(labels.begin(), labels.end(), is_punycode)) {
            return strings::to_lower(domain);
        }
    }
    std::string out;
    icu::StringByteSink<std::string> sink(&out);
    icu::IDNAInfo info;
    UErrorCode status = U_ZERO_ERROR;
    uts46().nameToASCII_UTF8(
        icu::StringPiece(domain.data(), static_cast<std::int32_t>(domain.size())), sink, info,
        status);
    // These errors are masked out, so names with empty or overlong labels or unusual hyphens still
    // pass; any other reported error refuses the host.
    constexpr std::uint32_t kIgnored =
        UIDNA_ERROR_EMPTY_LABEL | UIDNA_ERROR_LABEL_TOO_LONG | UIDNA_ERROR_DOMAIN_NAME_TOO_LONG |
        UIDNA_ERROR_LEADING_HYPHEN | UIDNA_ERROR_TRAILING_HYPHEN | UIDNA_ERROR_HYPHEN_3_4;
    if (U_FAILURE(status) || (info.getErrors() & ~kIgnored) != 0) {
        return std::nullopt;
    }
    return out;
}

}  // namespace

std::optional<std::string> parse_host(std::string_view text) {
    if (text.starts_with('[')) {
        if (text.size() < 2 || !text.ends_with(']')) {
            return std::nullopt;
        }
        return parse_ipv6(text.substr(1, text.size() - 2));
    }
    // Repairing can turn one stray byte into the three bytes of U+FFFD, so a quarter of the 32-bit
    // range leaves room for the size cast in domain_to_ascii.
    if (text.size() > static_cast<std::size_t>(INT32_MAX / 4)) {
        return std::nullopt;
    }
    // Invalid UTF-8 turns into U+FFFD, which the IDNA mapping then refuses.
    const auto ascii = domain_to_ascii(utf8::to_valid(percent_decode(text)));
    // The mapping can leave nothing of a non-empty input, so emptiness is tested here and not only
    // by the caller.
    if (!ascii || ascii->empty()) {
        return std::nullopt;
    }
    for (char c : *ascii) {
        if (is_forbidden_domain_byte(static_cast<unsigned char>(c))) {
            return std::nullopt;
        }
    }
    if (ends_in_a_number(*ascii)) {
        return parse_ipv4(*ascii);
    }
    return ascii;
}

}  // namespace nivra::urls::detail
