#pragma once

#include "render/SpriteRenderer.hpp"

class SkeletonAnimation;

// A duck as the player sees it: a round little duck in its skin ("Brown", "Yellow", "White",
// "Green"; "Burned" after lava), posed from what its skeleton plays. Idle it bobs, wags its tail
// and blinks; scared it hops and flaps with its beak open; burned it is charred and smoking;
// crushed it is squashed with stars circling.
//
// Drawn in its object's units, facing right: the origin is the middle of its body, its feet are
// kFeetBelow under it.
class DuckFigure {
  public:
    static constexpr float kFeetBelow = 0.5f;

    // Registers the figure's animations and skins; art() draws it, `seed` varying its details.
    static void dress(SkeletonAnimation& skeleton);
    static SpriteRenderer::Art art(float seed);
};
