#pragma once

#include "engine/Vec2.hpp"
#include "render/Color.hpp"
#include "render/SpriteShape.hpp"

class Painter;

// The procedural look of the sprite shapes, drawn in a sprite's own coordinates (world units,
// y up, centred on the origin). Shapes are shaded like the rest of the game: a soft shadow, a
// top-lit gradient, a darker edge and a small highlight.
class SpriteArt {
  public:
    // The shaded procedural look of `shape` at `size`, centred on the origin.
    static void drawShape(Painter& p, SpriteShape shape, Vec2 size, Color fill, float cornerRadius);
    // The shape's outline grown by `grow` units, filled in one colour (outlines, silhouettes).
    static void drawSilhouette(Painter& p, SpriteShape shape, Vec2 size, float cornerRadius, float grow,
                               Color color, float feather);
    // A one-pixel-wide line in sprite units: how thick `pixels` canvas pixels are right now.
    static float pixels(const Painter& p, float pixels);
};
