#pragma once

#include <cstdint>

#include "engine/Component.hpp"

class Painter;

enum class EffectKind { Fire, SmokePuff, MagicHit };

// A small animated effect drawn by code: flickering flames, a smoke puff that swells and fades,
// a sparkling magic hit. It draws through the SpriteRenderer of its object. A one-shot effect
// (duration > 0) destroys its object when it is over; a looping one lives until its placer
// destroys it. It runs on scaled time, so it freezes with the world.
class ProceduralEffect : public Component {
  public:
    EffectKind kind = EffectKind::Fire;
    float duration = 0.0f;  // seconds; 0 = loops until destroyed
    uint32_t seed = 1;      // varies the look of copies placed side by side

    bool oneShot() const { return duration > 0.0f; }
    float elapsed() const { return elapsed_; }
    // Progress of a one-shot, 0..1 (0 for a looping effect).
    float progress() const;

    void awake() override;
    void update() override;
    // Draws the effect in its own coordinates (world units, y up, origin at the object).
    void draw(Painter& p) const;

  private:
    void drawFire(Painter& p) const;
    void drawSmokePuff(Painter& p) const;
    void drawMagicHit(Painter& p) const;
    // A repeatable pseudo-random number in 0..1 for (seed, index).
    float noise(uint32_t index) const;

    float elapsed_ = 0.0f;
    bool finished_ = false;
};
