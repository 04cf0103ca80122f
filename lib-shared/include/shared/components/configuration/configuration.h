#pragma once

// Key/value configuration text: one "key: value", "key = value" or "key value" a line.

#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace nivra::configuration {

// The key/value pairs in line order, before any map is built.
std::vector<std::pair<std::string, std::string>> lines(std::string_view text);

// The map of the text's lines; keys are lower-cased unless case_sensitive is set, and a
// later line with the same key replaces the earlier value.
std::unordered_map<std::string, std::string> parse(std::string_view text, bool case_sensitive);

// The same map made of pairs that `lines` gave.
std::unordered_map<std::string, std::string> to_map(
    std::vector<std::pair<std::string, std::string>> pairs, bool case_sensitive);

}  // namespace nivra::configuration
