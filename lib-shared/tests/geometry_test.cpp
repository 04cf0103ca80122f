/*
 * Checks how place_rect() fits a saved window into the bounds of a screen. A window fully inside
 * is returned untouched; otherwise it is centred, loses its monitor name and has its flag cleared.
 * A size that does not fit is first replaced by that of the fallback window.
 */
#include "shared/utils/geometry.h"

#include <gtest/gtest.h>

#include <limits>

namespace nivra::geometry {
namespace {

TEST(PlaceRect, KeepsWindowsInsideAndCentresTheRest) {
    // Comparisons with NaN are false, so such a value must fail the "inside" test rather than slip
    // through it.
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    const Bounds screen{0, 0, 1920, 1040};
    struct Case {
        const char* name;
        Bounds bounds;
        Window window;
        Window expected;
    };
    // Centring adds half the spare room to the origin: (1920 - 800) / 2 = 560, and with offset
    // bounds 1920 + (1280 - 400) / 2 = 2360. The fallback size is not shrunk, so on 640 by 480 the
    // position turns negative: (640 - 800) / 2 = -80. Width and height are replaced together, even
    // if just one is too large.
    const Case cases[] = {
        {"inside keeps monitor and flag",
         screen,
         {"DP-1", 10, 20, 800, 600, true},
         {"DP-1", 10, 20, 800, 600, true}},
        {"exactly filling counts as inside",
         screen,
         {"DP-1", 0, 0, 1920, 1040, true},
         {"DP-1", 0, 0, 1920, 1040, true}},
        {"outside but fitting is centred",
         screen,
         {"DP-1", 2000, 100, 800, 600, true},
         {std::nullopt, 560, 220, 800, 600, false}},
        {"too wide takes the fallback size",
         screen,
         {std::nullopt, 100, 100, 2000, 600, false},
         {std::nullopt, 560, 220, 800, 600, false}},
        {"offset bounds",
         {1920, -100, 1280, 1000},
         {std::nullopt, 0, 0, 400, 200, false},
         {std::nullopt, 2360, 300, 400, 200, false}},
        {"fallback larger than the bounds",
         {0, 0, 640, 480},
         {std::nullopt, 0, 0, 1000, 100, false},
         {std::nullopt, -80, -60, 800, 600, false}},
        {"NaN position is not inside",
         screen,
         {"DP-1", nan, 0, 800, 600, true},
         {std::nullopt, 560, 220, 800, 600, false}},
        {"NaN size takes the fallback",
         screen,
         {"DP-1", 0, 0, nan, 600, true},
         {std::nullopt, 560, 220, 800, 600, false}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(place_rect(c.bounds, c.window, Window::fallback()), c.expected) << c.name;
    }
}

TEST(PlaceRect, FallbackWindowIsTheDefaultPlacement) {
    EXPECT_EQ(Window::fallback(), (Window{std::nullopt, 100, 100, 800, 600, false}));
}

}  // namespace
}  // namespace nivra::geometry
