#pragma once

#include "engine/Component.hpp"
#include "engine/Ref.hpp"

class IdleMotion;

// The daily-reward button's call for attention, its badge and its wiggle, shown exactly while a
// reward can be claimed (the calendar has one available, or the next one has fallen due since it
// last looked) and hidden otherwise. Sits on the button; checks every frame.
class DailyRewardButtonHint : public Component {
  public:
    Ref<GameObject> badge;
    Ref<IdleMotion> wiggle;

    // Whether the calendar has a reward to claim now.
    static bool rewardWaiting();

  protected:
    void update() override;
};
