// Semantic versions (semver.org 2.0.0) and their precedence: release numbers compared as
// numbers, a pre-release before its release, pre-release identifiers compared one by one
// (numeric ones as numbers and before alphanumeric ones), build metadata ignored.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nivra::context {

class SemVer {
  public:
    // None unless the text is a complete version such as "1.0.0-89" or "2.1.3-beta.2+build".
    static std::optional<SemVer> parse(std::string_view text);

    std::uint64_t major() const { return major_; }
    std::uint64_t minor() const { return minor_; }
    std::uint64_t patch() const { return patch_; }
    const std::string& text() const { return text_; }

    std::strong_ordering operator<=>(const SemVer& other) const;
    // Equal precedence, so build metadata does not count.
    bool operator==(const SemVer& other) const { return (*this <=> other) == 0; }

  private:
    std::string text_;
    std::uint64_t major_ = 0;
    std::uint64_t minor_ = 0;
    std::uint64_t patch_ = 0;
    std::vector<std::string> pre_release_;
};

}  // namespace nivra::context
