#pragma once

#include "engine/Vec2.hpp"
#include "liquids/DynamicParticle.hpp"
#include "render/Color.hpp"

class Painter;
class SpriteRenderer;

// The look of the objects that make, push and take liquid, drawn in each sprite's own units
// (y up, centred): the stone spout of a source, glowing with what it pours; a drain's iron
// grate; the tinted panel of a force field with chevrons the way it pushes; the ring of a field
// that kicks things away from its centre; and the pictures of a lava rock, one per state.
class LiquidPropArt {
  public:
    // The colour a state of liquid shows with (water blue, steam pale, lava orange).
    static Color colorOf(DynamicParticle::STATES state);
    // A spout opening toward `direction` (a unit vector), its mouth lit with `liquid`.
    static void drawSpout(Painter& p, const SpriteRenderer& sprite, Color liquid, Vec2 direction);
    static void drawDrain(Painter& p, const SpriteRenderer& sprite);
    static void drawForceField(Painter& p, const SpriteRenderer& sprite, Vec2 direction);
    static void drawPushField(Painter& p, const SpriteRenderer& sprite);
    // A rounded lump of the state: crusted molten rock, a water blob, a puff of steam.
    static void drawRock(Painter& p, const SpriteRenderer& sprite, DynamicParticle::STATES state);
};
