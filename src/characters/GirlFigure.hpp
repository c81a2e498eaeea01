#pragma once

#include "render/SpriteRenderer.hpp"

class SkeletonAnimation;

// The heroine as the player sees her: a cartoon girl with big eyes, brown bunches and a pink
// dress, posed from what her skeleton plays. Idle she breathes, looks about and blinks; scared
// she shivers with her arms up and her mouth open; drowning she flails and puffs bubbles; burned
// she is charred and smoking; crushed she is squashed flat with stars circling; drowned she
// floats limp and blue.
//
// Drawn in her object's units: the origin is the middle of her body, her feet are kFeetBelow
// under it. The art reads the SkeletonAnimation on the sprite's own object.
class GirlFigure {
  public:
    static constexpr float kFeetBelow = 1.0f;
    static constexpr float kHeight = 1.95f;
    static constexpr float kHeadCentre = 0.46f;  // above the origin
    static constexpr float kHeadRadius = 0.39f;

    // Registers her animations (with their lengths) and her skins.
    static void dress(SkeletonAnimation& skeleton);
    // The sprite art; `seed` gives each heroine her own blinking rhythm.
    static SpriteRenderer::Art art(float seed);
};
