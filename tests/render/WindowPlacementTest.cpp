/*
 * Checks the pure arithmetic that picks a window's place from a saved rectangle and the usable
 * areas of the displays; no real window is opened. firstSize() gives the size for a first start,
 * and choose() either keeps the saved place, fits it to its display or falls back to that first
 * size, centred. Expected values are exact pixels, so any change in rounding shows up here.
 */
#include <gtest/gtest.h>

#include <vector>

#include "render/WindowPlacement.hpp"
#include "render/WindowRectOutput.hpp"

namespace {

// Touching an edge counts as inside. Each check prints the window through the operator from
// WindowRectOutput.hpp.
void expectInside(const WindowRect& window, const WindowRect& area) {
    EXPECT_GE(window.x, area.x) << window;
    EXPECT_GE(window.y, area.y) << window;
    EXPECT_LE(window.x + window.w, area.x + area.w) << window;
    EXPECT_LE(window.y + window.h, area.y + area.h) << window;
}

TEST(WindowPlacementTest, TheFirstSizeIsNineBySixteenAndFitsTheUsableArea) {
    struct Case {
        const char* name;
        WindowRect usable;
        int width, height;
    } cases[] = {
        {"a big screen keeps 540 x 960", {0, 0, 2560, 1440}, 540, 960},
        {"a laptop's 1366 x 768", {0, 0, 1366, 768}, 387, 688},
        {"the same laptop with a 32-pixel panel", {0, 32, 1366, 736}, 369, 656},
        {"a full-HD screen with a panel", {0, 27, 1920, 1053}, 531, 944},
        {"a narrow portrait screen: the width limits", {0, 0, 400, 1600}, 360, 640},
        {"a tiny screen still gets the minimum size", {0, 0, 320, 240}, 180, 320},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const WindowRect size = WindowPlacement::firstSize(c.usable);
        EXPECT_EQ(size.w, c.width);
        EXPECT_EQ(size.h, c.height);
        // Compared as whole numbers, so the ratio must be exact and not merely close.
        EXPECT_EQ(size.w * 16, size.h * 9);
    }
}

TEST(WindowPlacementTest, OnALaptopTheFirstWindowOpensCentredAndWhollyOnScreen) {
    const WindowRect laptop{0, 0, 1366, 768};
    const std::vector<WindowRect> displays{laptop};
    const WindowRect window = WindowPlacement::choose(std::nullopt, displays);
    expectInside(window, laptop);
    EXPECT_LE(window.h, 0.9 * 768);
    // Centred with the half pixel dropped: (1366 - 387) / 2 = 489.5 becomes 489, and (768 - 688) /
    // 2 = 40.
    EXPECT_EQ(window, (WindowRect{489, 40, 387, 688}));
}

TEST(WindowPlacementTest, ASavedPlaceIsKeptOnlyWhileItIsOnAConnectedDisplay) {
    const WindowRect laptop{0, 0, 1366, 768};
    const WindowRect rightScreen{1366, 0, 1920, 1050};
    const std::vector<WindowRect> both{laptop, rightScreen};
    const std::vector<WindowRect> laptopOnly{laptop};
    const WindowRect firstOnLaptop{489, 40, 387, 688};
    // A place too large for its display shrinks in proportion: a height of 768 gives a width of
    // 768 * 9 / 16 = 432. One that only hangs over keeps its size and moves: x becomes 1366 - 300
    // = 1066 and y becomes 768 - 400 = 368. With nothing saved, the first display in the list is
    // used.
    struct Case {
        const char* name;
        std::optional<WindowRect> saved;
        std::vector<WindowRect> displays;
        WindowRect expected;
    } cases[] = {
        {"a place on the laptop", WindowRect{100, 40, 405, 720}, laptopOnly, {100, 40, 405, 720}},
        {"a place on the second screen", WindowRect{2000, 60, 540, 960}, both, {2000, 60, 540, 960}},
        {"the second screen was unplugged", WindowRect{2000, 100, 540, 960}, laptopOnly, firstOnLaptop},
        {"too tall for a screen that got smaller: shrunk and moved inside",
         WindowRect{300, 100, 540, 960},
         laptopOnly,
         {300, 0, 432, 768}},
        {"hanging over the edge is pulled back",
         WindowRect{1200, 500, 300, 400},
         laptopOnly,
         {1066, 368, 300, 400}},
        {"below the minimum size counts as nothing saved", WindowRect{10, 10, 50, 50}, laptopOnly,
         firstOnLaptop},
        {"nothing saved", std::nullopt, both, firstOnLaptop},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const WindowRect chosen = WindowPlacement::choose(c.saved, c.displays);
        EXPECT_EQ(chosen, c.expected) << chosen;
    }
}

TEST(WindowPlacementTest, WithNoDisplayKnownTheSavedOrPreferredSizeIsUsed) {
    // With no area to fit into, nothing is shrunk or centred, and a saved place comes back
    // unchanged.
    EXPECT_EQ(WindowPlacement::choose(std::nullopt, {}), (WindowRect{0, 0, 540, 960}));
    EXPECT_EQ(WindowPlacement::choose(WindowRect{5, 6, 300, 500}, {}), (WindowRect{5, 6, 300, 500}));
}

}  // namespace
