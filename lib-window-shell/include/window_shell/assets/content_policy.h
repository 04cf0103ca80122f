// A Content-Security-Policy as directives with their sources, so that serving a page can add
// its script hashes and style nonces to the directives they belong to.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace nivra::shell::assets {

struct PolicyDirective {
    std::string name;
    std::vector<std::string> sources;
};

struct ContentPolicy {
    std::vector<PolicyDirective> directives;

    // Appends a source to the named directive; a directive the policy lacks is left out.
    void add_source(std::string_view directive, std::string source);
    // Each directive as its name and sources joined by blanks and closed by ";", the directives
    // separated by one blank.
    std::string to_string() const;
};

}  // namespace nivra::shell::assets
