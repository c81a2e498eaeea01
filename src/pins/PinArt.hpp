#pragma once

class Painter;
class SpriteRenderer;

// The look of the game's gold pins, drawn by code in each part's own sprite coordinates: a
// round gold knob with a rim and a shine, a polished bar, a pointed tip, and the two direction
// arrows (drawn white, so the red or green tint of the arrow sprite shows as is).
class PinArt {
  public:
    static void drawHeadShine(Painter& p, const SpriteRenderer& sprite);
    // The bar keeps round ends and an even shine however far its holder is stretched.
    static void drawNeedle(Painter& p, const SpriteRenderer& sprite);
    static void drawTip(Painter& p, const SpriteRenderer& sprite);
    // An arrow pointing along +x ("Top") or -x ("Bottom").
    static void drawArrow(Painter& p, const SpriteRenderer& sprite, bool pointsForward);
};
