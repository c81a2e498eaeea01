/*
 * Offers draw() as the one way in to a set of stateless icon routines. The caller names an
 * IconKind, a centre and a size in pixels, and draw() hands them to the private routine for that
 * kind, which paints straight onto the given Painter.
 */
#pragma once

#include "engine/Vec2.hpp"
#include "render/Color.hpp"
#include "ui/Sprite.hpp"

class Painter;

// Draws the UI icons from geometry, each centred on a point and fitting a square of `size`
// pixels. Coins are gold whatever the colour; the others take `color`.
class IconPainter {
  public:
    // IconKind::None paints nothing. The colour's alpha carries over to the shades made from it.
    static void draw(Painter& p, IconKind icon, Vec2 center, float size, Color color);

  private:
    // Throughout the routines, `c` is the centre of the icon's square and `s` its side in pixels.
    static void star(Painter& p, Vec2 c, float s, Color color);
    static void heart(Painter& p, Vec2 c, float s, Color color);
    static void lightning(Painter& p, Vec2 c, float s, Color color);
    // Takes no colour, so draw() drops the caller's.
    static void coin(Painter& p, Vec2 c, float s);
    static void pause(Painter& p, Vec2 c, float s, Color color);
    static void play(Painter& p, Vec2 c, float s, Color color);
    static void restart(Painter& p, Vec2 c, float s, Color color);
    static void home(Painter& p, Vec2 c, float s, Color color);
    // One routine serves both arrow kinds; `right` picks the direction.
    static void arrow(Painter& p, Vec2 c, float s, Color color, bool right);
    static void lock(Painter& p, Vec2 c, float s, Color color);
    // The colour goes to the head; the handle stays wooden.
    static void hammer(Painter& p, Vec2 c, float s, Color color);
    static void share(Painter& p, Vec2 c, float s, Color color);
    static void check(Painter& p, Vec2 c, float s, Color color);
    static void close(Painter& p, Vec2 c, float s, Color color);
    static void gear(Painter& p, Vec2 c, float s, Color color);
    static void plus(Painter& p, Vec2 c, float s, Color color);
    static void music(Painter& p, Vec2 c, float s, Color color);
    static void sound(Painter& p, Vec2 c, float s, Color color);
    // The colour goes to box and lid; the ribbon stays gold.
    static void gift(Painter& p, Vec2 c, float s, Color color);
    static void cart(Painter& p, Vec2 c, float s, Color color);
};
