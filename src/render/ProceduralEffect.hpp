#pragma once

#include <cstdint>
#include <functional>

#include "engine/Component.hpp"

class Painter;

// A small animated effect drawn by code, through the SpriteRenderer of its object: its `look`
// draws it from how far it has come. A one-shot effect (duration > 0) destroys its object when
// it is over; a looping one lives until its placer destroys it. It runs on scaled time, so it
// freezes with the world.
class ProceduralEffect : public Component {
  public:
    // Draws the effect in its own coordinates (world units, y up, origin at the object).
    using Look = std::function<void(Painter&, const ProceduralEffect&)>;

    Look look;
    float duration = 0.0f;  // seconds; 0 = loops until destroyed
    uint32_t seed = 1;      // varies the look of copies placed side by side

    bool oneShot() const { return duration > 0.0f; }
    // Seconds of scaled time since it woke.
    float elapsed() const { return elapsed_; }
    // Progress of a one-shot, 0..1 (0 for a looping effect).
    float progress() const;
    // A repeatable pseudo-random number in 0..1 for (seed, index).
    float noise(uint32_t index) const;

    void awake() override;
    void update() override;
    // Draws the look, if any (its template's sprite art calls it).
    void draw(Painter& p) const;

  private:
    float elapsed_ = 0.0f;
    bool finished_ = false;
};
