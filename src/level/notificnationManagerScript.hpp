#pragma once

#include "engine/Component.hpp"
#include "engine/Ref.hpp"

class Text;
class ScreenAnimator;
class LevelManagerScript;
class tutorialScript;

// The level notice that opens every level (the object "LevelNotice"): it names the goal, keeps
// the world frozen, and starts play when the player closes it.
class notificnationManagerScript : public Component {
  public:
    Ref<Text> objectiveLabal;
    Ref<ScreenAnimator> animator;
    Ref<LevelManagerScript> levelManager;
    Ref<tutorialScript> mTutorialScript;

    void start() override;

    // Bound to the notice's close button.
    void closeNotification();

  private:
    Routine animateAway();
};
