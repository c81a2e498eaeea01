#pragma once

class Painter;
class SpriteRenderer;

// The menus' painted backdrop, a world sprite that covers the camera's view: a warm sky with a
// sun glow and slow rays, clouds drifting on real time, and rolling hills at the bottom.
class MenuBackdropArt {
  public:
    MenuBackdropArt() = delete;

    // Draws in the sprite's own coordinates (world units, y up, origin at its centre).
    static void draw(Painter& painter, const SpriteRenderer& sprite);
};
