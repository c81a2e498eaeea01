#pragma once

#include "engine/Component.hpp"
#include "engine/Ref.hpp"
#include "ui/BackHandler.hpp"

class Text;
class ScreenAnimator;
class LevelManagerScript;
class tutorialScript;
class RaisedSprite;

// The level notice that opens every level (the object "LevelNotice"): it names the goal, keeps
// the world frozen, and starts play when the player closes it. Back closes it too; while it
// animates away it keeps the back key, so a press then cannot pause a level that is just starting.
class notificnationManagerScript : public Component, public BackHandler {
  public:
    Ref<Text> objectiveLabal;
    Ref<ScreenAnimator> animator;
    Ref<LevelManagerScript> levelManager;
    Ref<tutorialScript> mTutorialScript;
    // Where the tutorial hint is drawn again above the notice's dimming, when there is one.
    Ref<RaisedSprite> tutorialOnTop;

    void start() override;

    // Bound to the notice's close button.
    void closeNotification();

    void onBackPressed() override;

  private:
    Routine animateAway();
};
