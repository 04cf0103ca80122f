/*
 * Parses semantic versions strictly and orders them by precedence. Parsing cuts the text from the
 * back, first the build metadata, then the pre-release, and leaves the three release numbers. Only
 * the release numbers and the pre-release identifiers are kept for comparing; the full text is
 * kept for display.
 */
#include "context/semver.h"

#include <algorithm>
#include <charconv>
#include <tuple>

namespace nivra::context {

namespace {

bool is_digits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool is_identifier(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
               c == '-';
    });
}

// A numeric field: digits without a leading zero, within 64 bits.
std::optional<std::uint64_t> number(std::string_view text) {
    if (!is_digits(text) || (text.size() > 1 && text[0] == '0')) {
        return std::nullopt;
    }
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// Keeps empty parts, and empty text gives one empty part. That is how "1.0.0-" and "1.0.0-a..b"
// come to be refused: the empty part is no identifier.
std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    while (true) {
        const auto at = text.find(separator);
        parts.push_back(text.substr(0, at));
        if (at == std::string_view::npos) {
            return parts;
        }
        text.remove_prefix(at + 1);
    }
}

// Works on the text without converting it: "89" comes before "100" because it is shorter, and
// digits of equal length sort as text just as they do as numbers.
std::strong_ordering compare_identifiers(std::string_view a, std::string_view b) {
    const bool a_numeric = is_digits(a);
    const bool b_numeric = is_digits(b);
    if (a_numeric && b_numeric) {
        // Without leading zeros, a longer number is the larger one.
        if (a.size() != b.size()) {
            return a.size() <=> b.size();
        }
        return a.compare(b) <=> 0;
    }
    if (a_numeric != b_numeric) {
        return a_numeric ? std::strong_ordering::less : std::strong_ordering::greater;
    }
    return a.compare(b) <=> 0;
}

}  // namespace

std::optional<SemVer> SemVer::parse(std::string_view text) {
    SemVer version;
    version.text_ = std::string(text);
    std::string_view rest = text;
    // The plus sign is looked for before the dash, because metadata may contain dashes:
    // "1.0.0+a-b" has no pre-release.
    if (const auto plus = rest.find('+'); plus != std::string_view::npos) {
        const auto build = split(rest.substr(plus + 1), '.');
        if (!std::all_of(build.begin(), build.end(), is_identifier)) {
            return std::nullopt;
        }
        rest = rest.substr(0, plus);
    }
    // Only the first dash separates; "1.0.0-a-b" has the single identifier "a-b".
    if (const auto dash = rest.find('-'); dash != std::string_view::npos) {
        for (const auto identifier : split(rest.substr(dash + 1), '.')) {
            // A numeric identifier must also pass number(), which refuses "01" and values beyond
            // 64 bits. Build metadata has no such rule, so "+01" is accepted.
            if (!is_identifier(identifier) ||
                (is_digits(identifier) && !number(identifier).has_value())) {
                return std::nullopt;
            }
            version.pre_release_.emplace_back(identifier);
        }
        rest = rest.substr(0, dash);
    }
    const auto fields = split(rest, '.');
    // Exactly three fields are required, so "1.0" is refused.
    if (fields.size() != 3) {
        return std::nullopt;
    }
    const auto major = number(fields[0]);
    const auto minor = number(fields[1]);
    const auto patch = number(fields[2]);
    if (!major || !minor || !patch) {
        return std::nullopt;
    }
    version.major_ = *major;
    version.minor_ = *minor;
    version.patch_ = *patch;
    return version;
}

std::strong_ordering SemVer::operator<=>(const SemVer& other) const {
    if (const auto order =
            std::tie(major_, minor_, patch_) <=> std::tie(other.major_, other.minor_, other.patch_);
        order != 0) {
        return order;
    }
    // A release outranks every pre-release of it.
    if (pre_release_.empty() || other.pre_release_.empty()) {
        // At least one list is empty here, so equal sizes mean that both are releases.
        return other.pre_release_.size() == pre_release_.size() ? std::strong_ordering::equal
               : pre_release_.empty()                           ? std::strong_ordering::greater
                                                                : std::strong_ordering::less;
    }
    const std::size_t common = std::min(pre_release_.size(), other.pre_release_.size());
    for (std::size_t i = 0; i < common; ++i) {
        if (const auto order = compare_identifiers(pre_release_[i], other.pre_release_[i]);
            order != 0) {
            return order;
        }
    }
    // With the shared identifiers equal, the longer list ranks higher: "1.0.0-beta" comes before
    // "1.0.0-beta.1".
    return pre_release_.size() <=> other.pre_release_.size();
}

}  // namespace nivra::context
