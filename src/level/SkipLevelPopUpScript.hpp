#pragma once

#include "engine/Component.hpp"
#include "engine/Ref.hpp"

class Button;
class LevelManagerScript;

// The skip-level pop-up (tag "SkipLevelMenu"), opened from the lose screen: yes spends a hammer,
// marks the level finished with no stars and goes to level selection; no and close return to
// the lose screen.
class SkipLevelPopUpScript : public Component {
  public:
    Ref<Button> CloseBtn;
    Ref<Button> YesBtn;
    Ref<Button> NoBtn;
    Ref<LevelManagerScript> levelManager;

    void start() override;

    void onYesClicked();
    void onNoClicked();
};
