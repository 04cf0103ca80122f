#pragma once

// Placing a window inside a monitor's rectangle.

#include "shared/types/window.h"

namespace nivra::geometry {

// A rectangle in logical pixels, such as a monitor's.
struct Bounds {
    double x = 0.0;
    double y = 0.0;
    double width = 0.0;
    double height = 0.0;
};

// The window unchanged when it lies wholly inside the bounds; otherwise its size (or, when
// that does not fit, the fallback's size) centred in the bounds, with no monitor and not
// maximised.
Window place_rect(const Bounds& bounds, const Window& window, const Window& fallback);

}  // namespace nivra::geometry
