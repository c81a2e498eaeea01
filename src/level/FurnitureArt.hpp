#pragma once

#include <string>

#include "level/TapFruitScript.hpp"

class Painter;
class SpriteRenderer;

// The look of the level furniture, drawn in each sprite's own units (y up): earth with a band of
// grass for the ground, the hint's speech bubble, and the tap-to-pick fruit.
class FurnitureArt {
  public:
    static void drawGround(Painter& p, const SpriteRenderer& sprite);
    // A bubble with a tail pointing down; a text too long for it is clipped to it.
    static void drawHintBubble(Painter& p, const SpriteRenderer& sprite, const std::string& text);
    static void drawFruit(Painter& p, TapFruitScript::Kind kind);
};
