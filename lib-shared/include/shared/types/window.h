#pragma once

// The placement of a window in logical pixels.

#include <optional>
#include <string>

namespace nivra {

struct Window {
    std::optional<std::string> monitor;
    double x = 100.0;
    double y = 100.0;
    double width = 800.0;
    double height = 600.0;
    bool maximized = false;

    // The placement used where none is known: no monitor, 100, 100, 800 by 600.
    static Window fallback() { return Window{}; }
    bool operator==(const Window&) const = default;
};

}  // namespace nivra
