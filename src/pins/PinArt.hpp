#pragma once

class Painter;
class SpriteRenderer;

// The look of the game's gold pins, drawn by code in each part's own sprite coordinates: a
// round gold knob with a rim and a shine, a polished bar, a pointed tip, and the two direction
// arrows (drawn white, so the red or green tint of the arrow sprite shows as is); the turn
// marks of the rotating pin and the crate of the movable block.
class PinArt {
  public:
    static void drawHeadShine(Painter& p, const SpriteRenderer& sprite);
    // The bar keeps round ends and an even shine however far its holder is stretched.
    static void drawNeedle(Painter& p, const SpriteRenderer& sprite);
    static void drawTip(Painter& p, const SpriteRenderer& sprite);
    // An arrow pointing along +x ("Top") or -x ("Bottom").
    static void drawArrow(Painter& p, const SpriteRenderer& sprite, bool pointsForward);
    // Two curved arrows round a rotating pin's head, one each way.
    static void drawTurnMarks(Painter& p, const SpriteRenderer& sprite);
    // A wooden crate the size of the sprite (the block a finger drags about).
    static void drawCrate(Painter& p, const SpriteRenderer& sprite);
};
