#pragma once

// Where the images of one render call point. The rules belong to the call, not to the
// lookup: a lookup is built once and shared, while every document places its images in a
// place of its own (below its folder, below the window's asset base, below its address).

#include <optional>
#include <string>

namespace nivra {

// How image locations become `src` addresses.
struct ImageLocations {
    struct Rule {
        // Written before the location.
        std::string prefix;
        // The location is a path below an asset URL: every segment is percent-encoded and a
        // leading "/" is left out.
        bool asset = false;
    };
    // For locations that do not begin with "/".
    Rule relative;
    // For locations that begin with "/"; none: they follow `relative`.
    std::optional<Rule> absolute;

    // Every location written as it is: the rules of a call that names none.
    static const ImageLocations& as_they_are() noexcept {
        static const ImageLocations none;
        return none;
    }
};

}  // namespace nivra
