#pragma once

#include <vector>

#include "engine/Ref.hpp"

class Collider;

// The dangers inside the heroine's trigger areas, counted by the collider that came in. What
// leaves is taken off only if it was counted on the way in, whatever it has become since: lava
// that left as steam leaves the count, and a drop that came in as water and left as lava never
// takes it below zero. A collider entering two areas of one character counts twice.
class DangerTally {
  public:
    // Counts `danger` in (once per call).
    void entered(const Collider& danger);
    // True when `danger` had been counted (and now is no longer).
    bool left(const Collider& danger);
    // The counted dangers still in the scene.
    int count() const;

  private:
    std::vector<Ref<const Collider>> inside_;
};
