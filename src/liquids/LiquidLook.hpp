#pragma once

#include "liquids/DynamicParticle.hpp"
#include "liquids/LiquidField.hpp"

class PixelImage;

// How each liquid looks, cell by cell of its field:
// - water: a clear blue body, lighter just under its top surface (a glossy band with a bright
//   surface line) and deeper blue further down, a darker rim along its sides and bottom, and a
//   gentle moving shimmer in the band;
// - lava: a dark crust along its edge, molten orange inside turning to a yellow-hot core, with
//   slowly churning hot streaks and floating crust near the top, and a soft glow around it;
// - steam: a pale, soft, see-through puff that brightens where it is thick and fades as its
//   drops shrink away.
// Everything moves with game time only, so the same frame looks the same on every run.
class LiquidLook {
  public:
    using STATES = DynamicParticle::STATES;

    // The field's shape for a liquid, with cells of `cell` world units.
    static LiquidField::Shape shapeOf(STATES state, float cell);
    // Paints `field` into `image` (resized to the field), at game time `time` seconds.
    static void paint(STATES state, const LiquidField& field, double time, PixelImage& image);

  private:
    static void paintWater(const LiquidField& field, float time, PixelImage& image);
    static void paintLava(const LiquidField& field, float time, PixelImage& image);
    static void paintSteam(const LiquidField& field, PixelImage& image);
};
