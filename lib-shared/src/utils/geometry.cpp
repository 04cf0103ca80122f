/*
 * Keeps a window that lies wholly within the bounds, and otherwise centres it there, at its own
 * size if that fits and at the fallback size if not.
 */
#include "shared/utils/geometry.h"

namespace nivra::geometry {

Window place_rect(const Bounds& bounds, const Window& window, const Window& fallback) {
    // Written as positive comparisons so that a NaN anywhere counts as "not inside".
    const bool inside = window.x >= bounds.x && window.y >= bounds.y &&
                        bounds.x + bounds.width >= window.x + window.width &&
                        bounds.y + bounds.height >= window.y + window.height;
    if (inside) {
        return window;
    }
    const bool fits = window.width <= bounds.width && window.height <= bounds.height;
    // Width and height are chosen as a pair, so one side too large replaces both. With bounds at x
    // 100 and 1000 wide, a width of 400 lands at 100 + 300 = 400.
    const double width = fits ? window.width : fallback.width;
    const double height = fits ? window.height : fallback.height;
    return Window{
        .monitor = std::nullopt,
        .x = bounds.x + (bounds.width - width) / 2,
        .y = bounds.y + (bounds.height - height) / 2,
        .width = width,
        .height = height,
        .maximized = false,
    };
}

}  // namespace nivra::geometry
