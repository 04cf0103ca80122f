/*
 * Decides what YAML scalars mean from their spelling and loads documents within structural limits.
 * load parses the text with yaml-cpp and passes the single root to check_structure, whose walk
 * refuses repeated keys and trees that are too large or too deep. The typed read functions accept
 * plain nodes and hand their text to the matching parse function, while resolve_plain uses the
 * same predicates to name the kind. The emit functions go the other way and quote or spell a value
 * so that resolve_plain finds the intended kind again.
 */
#include "shared/components/codec/yaml_scalars.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <set>
#include <system_error>
#include <vector>

#include <fmt/format.h>

namespace nivra::yaml_scalars {

namespace {

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}
bool is_octal_digit(char c) {
    return c >= '0' && c <= '7';
}
bool is_hex_digit(char c) {
    return is_digit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Empty text fails, which is what rejects a bare "+", "0x" or "0o" once the callers have cut off
// the prefix.
template <typename Predicate>
bool all_of(std::string_view text, Predicate predicate) {
    if (text.empty()) {
        return false;
    }
    for (const char c : text) {
        if (!predicate(c)) {
            return false;
        }
    }
    return true;
}

bool has_sign(std::string_view text) {
    return !text.empty() && (text.front() == '+' || text.front() == '-');
}

// At most one sign is cut off, so "+-1" fails on the "-" that remains.
bool is_decimal_int(std::string_view text) {
    return all_of(has_sign(text) ? text.substr(1) : text, is_digit);
}
// Octal and hexadecimal forms take no sign: "-0x1F" matches none of the number predicates and
// stays text.
bool is_octal_int(std::string_view text) {
    return text.starts_with("0o") && all_of(text.substr(2), is_octal_digit);
}
bool is_hex_int(std::string_view text) {
    return text.starts_with("0x") && all_of(text.substr(2), is_hex_digit);
}

bool is_infinity_word(std::string_view text) {
    return text == ".inf" || text == ".Inf" || text == ".INF";
}
bool is_nan_word(std::string_view text) {
    return text == ".nan" || text == ".NaN" || text == ".NAN";
}

// [-+]? ( \.[0-9]+ | [0-9]+ ( \.[0-9]* )? ) ( [eE] [-+]? [0-9]+ )?
bool is_decimal_float(std::string_view text) {
    std::size_t pos = has_sign(text) ? 1 : 0;
    // Moves the shared pos past a run of digits and returns the length of the run, so that callers
    // can tell a missing run from a present one.
    const auto digits = [&] {
        const std::size_t start = pos;
        while (pos < text.size() && is_digit(text[pos])) {
            ++pos;
        }
        return pos - start;
    };
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        if (digits() == 0) {
            return false;
        }
    } else {
        if (digits() == 0) {
            return false;
        }
        if (pos < text.size() && text[pos] == '.') {
            ++pos;
            // The count is ignored because digits already stood before the point: "1." and "1.e5"
            // are valid, while a lone "." fails in the branch above.
            digits();
        }
    }
    if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
        ++pos;
        if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
            ++pos;
        }
        if (digits() == 0) {
            return false;
        }
    }
    return pos == text.size();
}

bool is_special_float(std::string_view text) {
    // Tested before a sign is cut off, so "-.inf" is a float but "-.nan" is not.
    if (is_nan_word(text)) {
        return true;
    }
    return is_infinity_word(has_sign(text) ? text.substr(1) : text);
}

// The whole text must be consumed and the value must fit Int; overflow gives nullopt instead of a
// clamped number. std::from_chars takes a "-" for signed types only and never a "+", so callers
// remove the "+" first.
template <typename Int>
std::optional<Int> from_digits(std::string_view digits, int base) {
    Int value{};
    const auto* end = digits.data() + digits.size();
    const auto [ptr, ec] = std::from_chars(digits.data(), end, value, base);
    if (ec != std::errc{} || ptr != end) {
        return std::nullopt;
    }
    return value;
}

// Gives the full unsigned range, so "0xFFFFFFFFFFFFFFFF" has a value and one more digit F gives
// nullopt. parse_int narrows the result itself.
std::optional<std::uint64_t> parse_based_uint(std::string_view text) {
    if (is_octal_int(text)) {
        return from_digits<std::uint64_t>(text.substr(2), 8);
    }
    if (is_hex_int(text)) {
        return from_digits<std::uint64_t>(text.substr(2), 16);
    }
    return std::nullopt;
}

// A decimal text that std::from_chars found out of range: whether its magnitude is above the
// double range (an infinity) or below it (a zero). Decided by the decimal exponent of its
// first significant digit.
bool exceeds_range(std::string_view text) {
    const std::size_t exponent_at = text.find_first_of("eE");
    const std::string_view mantissa = text.substr(0, exponent_at);
    long long exponent = 0;
    if (exponent_at != std::string_view::npos) {
        std::string_view digits = text.substr(exponent_at + 1);
        const bool negative = !digits.empty() && digits.front() == '-';
        if (has_sign(digits)) {
            digits.remove_prefix(1);
        }
        for (const char c : digits) {
            // The cap keeps a very long exponent from overflowing long long; the next step
            // computes at most ten times the cap plus nine.
            exponent = std::min(exponent * 10 + (c - '0'), 1'000'000'000LL);
        }
        exponent = negative ? -exponent : exponent;
    }
    // Without a "." find returns npos, and the minimum then puts the point at the end of the
    // mantissa.
    const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
    const std::size_t first = mantissa.find_first_of("123456789");
    if (first == std::string_view::npos) {
        return false;
    }
    // The power of ten that goes with the mantissa written as 0.d…, where d is the first
    // significant digit: "123.4" gives 3 and "0.00123" gives -2. So "1e400" yields 1 + 400 = 401,
    // above the range, and "0.001e-400" yields -2 - 400 = -402, below it.
    const long long position = first < point ? static_cast<long long>(point - first)
                                             : -static_cast<long long>(first - point - 1);
    return position + exponent > 0;
}

std::optional<double> parse_decimal_double(std::string_view text) {
    const bool negative = !text.empty() && text.front() == '-';
    // std::from_chars refuses a leading "+".
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    double value = 0.0;
    const auto* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // std::from_chars leaves value untouched here, so the result is built by hand: "1e400" becomes
    // infinity and "-1e-400" becomes negative zero.
    if (ec == std::errc::result_out_of_range) {
        const double magnitude =
            exceeds_range(text) ? std::numeric_limits<double>::infinity() : 0.0;
        return negative ? -magnitude : magnitude;
    }
    if (ec != std::errc{} || ptr != end) {
        return std::nullopt;
    }
    return value;
}

// Depth-first walk that stops at the first error. The node count runs over the whole walk, so one
// instance serves one tree; an aliased node is counted again at each place that refers to it,
// which bounds the expanded size and not just the source text.
struct StructureWalk {
    std::size_t nodes = 0;

    std::optional<YAML::Exception> visit(const YAML::Node& node, int depth) {
        if (++nodes > max_nodes) {
            return YAML::Exception(
                node.Mark(), fmt::format("more than {} nodes after alias expansion", max_nodes));
        }
        // The root has depth 0 and max_depth itself is still allowed. A node that contains itself
        // has no end to its nesting, so this test is what ends the recursion for it.
        if (depth > max_depth) {
            return YAML::Exception(
                node.Mark(),
                fmt::format("nesting deeper than {} levels or a recursive alias", max_depth));
        }
        if (node.IsSequence()) {
            for (const auto& child : node) {
                if (auto error = visit(child, depth + 1)) {
                    return error;
                }
            }
        } else if (node.IsMap()) {
            // A fresh set for each mapping: the same key may appear in different mappings, nested
            // ones included.
            std::set<std::string, std::less<>> keys;
            for (const auto& entry : node) {
                // Keys are compared by their text alone, so a plain 1 and a quoted "1" collide,
                // and so do a null key and the text "null". Sequence and mapping keys have no text
                // and are not compared.
                if (auto text = read_text(entry.first)) {
                    if (!keys.insert(*text).second) {
                        return YAML::Exception(entry.first.Mark(),
                                               fmt::format("repeated mapping key \"{}\"", *text));
                    }
                }
                // Keys are walked like values and count as nodes: {a: 1} makes three.
                if (auto error = visit(entry.first, depth + 1)) {
                    return error;
                }
                if (auto error = visit(entry.second, depth + 1)) {
                    return error;
                }
            }
        }
        return std::nullopt;
    }
};

}  // namespace

std::expected<YAML::Node, YAML::Exception> load(std::string_view text) {
    std::vector<YAML::Node> documents;
    try {
        documents = YAML::LoadAll(std::string(text));
    } catch (const YAML::Exception& error) {
        return std::unexpected(error);
    }
    // A second document is refused rather than dropped, and the error carries its position.
    if (documents.size() > 1) {
        return std::unexpected(
            YAML::Exception(documents[1].Mark(), "more than one document in the text"));
    }
    // A text without any document loads as a null root, not as an error.
    YAML::Node root = documents.empty() ? YAML::Node(YAML::NodeType::Null) : documents.front();
    if (auto error = check_structure(root)) {
        return std::unexpected(std::move(*error));
    }
    return root;
}

// Each call starts a new walk, so the node count begins at zero.
std::optional<YAML::Exception> check_structure(const YAML::Node& node) {
    return StructureWalk{}.visit(node, 0);
}

// yaml-cpp gives the tag "?" to an untagged plain scalar and "!" to a quoted one. A quoted "12" is
// therefore not plain, nor is a scalar with an explicit tag.
bool is_plain(const YAML::Node& node) {
    // IsDefined is the one query that does not throw on the invalid node that a lookup of a
    // missing key gives.
    return node.IsDefined() && node.IsScalar() && node.Tag() == "?";
}

PlainKind resolve_plain(std::string_view text) {
    if (text.empty() || text == "~" || text == "null" || text == "Null" || text == "NULL") {
        return PlainKind::null;
    }
    // Tests whether there is a value, not which one: "false" gives a filled optional and so counts
    // as a boolean too.
    if (parse_bool(text)) {
        return PlainKind::boolean;
    }
    // Integers must come before floats because is_decimal_float also accepts "12". Range plays no
    // part here: a 30-digit number is still an integer, though parse_int gives nullopt for it.
    if (is_decimal_int(text) || is_octal_int(text) || is_hex_int(text)) {
        return PlainKind::integer;
    }
    if (is_decimal_float(text) || is_special_float(text)) {
        return PlainKind::floating;
    }
    return PlainKind::text;
}

// Other spellings, such as "yes", "on" or "tRUE", give nullopt and resolve to text.
std::optional<bool> parse_bool(std::string_view text) {
    if (text == "true" || text == "True" || text == "TRUE") {
        return true;
    }
    if (text == "false" || text == "False" || text == "FALSE") {
        return false;
    }
    return std::nullopt;
}

std::optional<std::int64_t> parse_int(std::string_view text) {
    if (is_decimal_int(text)) {
        // The "-" stays with the digits, so the lowest value, -9223372036854775808, can be parsed.
        // front() is valid because is_decimal_int refuses empty text.
        return from_digits<std::int64_t>(text.front() == '+' ? text.substr(1) : text, 10);
    }
    const auto value = parse_based_uint(text);
    // Based forms are never negative, so just the upper bound needs a test: "0x8000000000000000"
    // is 2^63, one above the maximum, and gives nullopt.
    if (!value || *value > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
        return std::nullopt;
    }
    return static_cast<std::int64_t>(*value);
}

std::optional<std::uint64_t> parse_uint(std::string_view text) {
    if (is_decimal_int(text)) {
        if (text.front() == '-') {
            // "-0" is the only negative text with an unsigned value.
            return all_of(text.substr(1), [](char c) { return c == '0'; })
                       ? std::optional<std::uint64_t>(0)
                       : std::nullopt;
        }
        return from_digits<std::uint64_t>(text.front() == '+' ? text.substr(1) : text, 10);
    }
    return parse_based_uint(text);
}

std::optional<double> parse_double(std::string_view text) {
    // Decimal integers go straight to double and not through parse_int, so those beyond 64 bits
    // still have a value.
    if (is_decimal_int(text) || is_decimal_float(text)) {
        return parse_decimal_double(text);
    }
    // Limited to 64 bits; values above 2^53 may be rounded by the conversion.
    if (const auto value = parse_based_uint(text)) {
        return static_cast<double>(*value);
    }
    if (is_nan_word(text)) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    if (is_special_float(text)) {
        const double infinity = std::numeric_limits<double>::infinity();
        return text.front() == '-' ? -infinity : infinity;
    }
    return std::nullopt;
}

// Like the other typed readers, gives nullopt for a quoted scalar: "true" in quotes is text, not a
// boolean.
std::optional<bool> read_bool(const YAML::Node& node) {
    return is_plain(node) ? parse_bool(node.Scalar()) : std::nullopt;
}

std::optional<std::int64_t> read_int(const YAML::Node& node) {
    return is_plain(node) ? parse_int(node.Scalar()) : std::nullopt;
}

std::optional<std::uint64_t> read_uint(const YAML::Node& node) {
    return is_plain(node) ? parse_uint(node.Scalar()) : std::nullopt;
}

std::optional<double> read_double(const YAML::Node& node) {
    return is_plain(node) ? parse_double(node.Scalar()) : std::nullopt;
}

// Unlike the typed readers, takes quoted scalars as well as plain ones. A null node reads as
// "null" however it was spelled in the source; sequences, mappings and missing nodes give nullopt.
std::optional<std::string> read_text(const YAML::Node& node) {
    if (!node.IsDefined()) {
        return std::nullopt;
    }
    if (node.IsScalar()) {
        return node.Scalar();
    }
    if (node.IsNull()) {
        return std::string("null");
    }
    return std::nullopt;
}

namespace {

template <typename Float>
std::string format_floating(Float value) {
    if (std::isnan(value)) {
        return ".nan";
    }
    if (std::isinf(value)) {
        return value > 0 ? ".inf" : "-.inf";
    }
    std::array<char, 64> buffer{};
    // Without a precision std::to_chars writes the shortest digits that read back as the same
    // Float, which fit well within the buffer.
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    std::string text(buffer.data(), result.ptr);
    // A whole number would otherwise read back as an integer: 3 becomes "3.0", while "1e+20"
    // already has an "e" and stays as it is.
    if (text.find_first_of(".e") == std::string::npos) {
        text += ".0";
    }
    return text;
}

}  // namespace

std::string format_double(double value) {
    return format_floating(value);
}

// Has to stay separate from format_double: 0.1f gives "0.1" here, but widened to double it would
// print the extra digits of its binary value.
std::string format_float(float value) {
    return format_floating(value);
}

// True for text that would come back as another kind when written plain, such as "123", "true" or
// the empty string. YAML's syntax characters are not looked at here.
bool needs_quotes(std::string_view text) {
    return resolve_plain(text) != PlainKind::text;
}

void emit_text(YAML::Emitter& out, std::string_view text) {
    if (needs_quotes(text)) {
        // Applies to the next scalar only, so it has to come directly before the text.
        out << YAML::DoubleQuoted;
    }
    out << std::string(text);
}

// Sent as a string so that the spelling of format_double reaches the output unchanged. It must not
// go through emit_text, which would quote it as a number-like text.
void emit_double(YAML::Emitter& out, double value) {
    out << format_double(value);
}

void emit_float(YAML::Emitter& out, float value) {
    out << format_float(value);
}

void emit_null(YAML::Emitter& out) {
    // Without LowerNull yaml-cpp writes a null as "~".
    out << YAML::LowerNull << YAML::Null;
}

}  // namespace nivra::yaml_scalars
