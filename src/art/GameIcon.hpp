#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/Vec2.hpp"
#include "render/RectF.hpp"
#include "render/SdlHandles.hpp"

class Painter;

// The game's emblem, drawn by the painter: a gold pin with a round head held across a drop that is
// blue water above the pin and orange lava below it, on a rounded cream tile. The window, the
// desktop menu and the package use it.
//
// It is laid out on a 512-unit square and drawn at any size. Below 48 pixels the small details
// (shines, bubbles, sparkles, splashes) are left out and outlines keep at least about a pixel,
// so it stays readable at 16 pixels.
class GameIcon {
  public:
    static constexpr int kMinSize = 16;
    static constexpr int kMaxSize = 1024;
    static constexpr float kDesign = 512.0f;

    // The icon as a `size` x `size` picture with transparent corners (size within the limits).
    static SurfacePtr render(int size);
    // Draws the icon filling the square from (0, 0) to (size, size) of the painter's coordinates.
    static void draw(Painter& p, float size);
    // Writes the icon as a PNG. False with `error` naming the problem (size out of range, file).
    static bool writePng(int size, const std::filesystem::path& file, std::string& error);

  private:
    // What changes with the size, in design units.
    struct Look {
        bool detailed;     // room for shines, bubbles, sparkles and splashes
        float outline;     // the dark cartoon line
        float pinHalf;     // half the pin bar's thickness
        float headRadius;  // the pin's round head
    };
    static Look lookFor(float size);
    static RectF tileRect(const Look& look);
    static void tile(Painter& p, const Look& look);
    static void drop(Painter& p, const Look& look);
    static void pin(Painter& p, const Look& look);
    static void splashes(Painter& p, const Look& look);
    // The drop's outline: a teardrop with its point up.
    static std::vector<Vec2> dropOutline();
};
