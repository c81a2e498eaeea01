#pragma once

#include "engine/Vec2.hpp"
#include "render/SpriteRenderer.hpp"

class SkeletonAnimation;

// The dinosaur as the player sees it: a big-headed green rex with orange back spikes, posed
// from what its skeleton plays. Idle it breathes and swishes its tail; walking it stomps along
// with a toothy grin; attacking it lunges and snaps its jaws; burned it is charred and smoking;
// crushed it is squashed flat with stars circling.
//
// Drawn in its object's units facing along its x axis (a level turns it round with a negative x
// scale): the origin is the middle of its body, its feet are kFeetBelow under it.
class DinoFigure {
  public:
    static constexpr float kFeetBelow = 1.15f;
    // Where its head lunges at the height of a bite, forward and down (the head collider follows).
    static constexpr Vec2 kLunge{0.55f, -0.45f};

    // Registers the figure's animations and skins; art() draws it, `seed` varying its details.
    static void dress(SkeletonAnimation& skeleton);
    static SpriteRenderer::Art art(float seed);
    // How far through its lunge a bite is, 0..1..0, at `u` (0..1) of the attack.
    static float lungeAt(float u);
};
