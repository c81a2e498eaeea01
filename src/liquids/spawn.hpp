#pragma once

#include "engine/Component.hpp"
#include "engine/Prefab.hpp"

// Bursts of copies: every `timne` seconds a burst of 50 copies of the template, one every
// `timne2` seconds, at the spawner. Bursts may overlap when timne < 50 x timne2.
class spawn : public Component {
  public:
    static constexpr int kBurst = 50;

    Prefab pe;
    float timne = 5.0f;
    float current = 0.0f;  // countdown to the next burst
    float timne2 = 0.05f;

    void update() override;

  private:
    Routine burst();
};
