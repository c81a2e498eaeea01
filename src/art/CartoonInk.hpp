#pragma once

#include <span>

#include "engine/Vec2.hpp"
#include "render/Color.hpp"

class Painter;

// Inked cartoon shapes: each part is filled and ringed by a dark outline of `ink` width (world
// units), the way the game's characters and props are drawn. Parts drawn later lie over earlier
// ones, outline and all, so a figure reads as separate pieces.
class CartoonInk {
  public:
    static constexpr float kInk = 0.035f;

    static void circle(Painter& p, Vec2 centre, float radius, Color fill, float ink = kInk);
    static void ellipse(Painter& p, Vec2 centre, Vec2 radii, Color fill, float degrees = 0.0f,
                        float ink = kInk);
    static void polygon(Painter& p, std::span<const Vec2> points, Color fill, float ink = kInk);
    // A limb: a thick round-capped line through the points.
    static void limb(Painter& p, std::span<const Vec2> points, float width, Color fill, float ink = kInk);
    static void limb(Painter& p, Vec2 from, Vec2 to, float width, Color fill, float ink = kInk);
    // A soft light on the upper left of a round part and a shade along its bottom.
    static void shadeBall(Painter& p, Vec2 centre, Vec2 radii, float light = 0.35f, float shade = 0.12f);
    // The outline colour.
    static Color inkColor();
};
