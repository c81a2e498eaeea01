#pragma once

#include "engine/Component.hpp"
#include "engine/Ref.hpp"
#include "ui/BackHandler.hpp"

class Button;
class LevelManagerScript;

// The skip-level pop-up (tag "SkipLevelMenu"), opened from the lose screen: yes spends a hammer,
// marks the level finished with no stars and goes to level selection; no and close return to
// the lose screen, and so does back.
class SkipLevelPopUpScript : public Component, public BackHandler {
  public:
    Ref<Button> CloseBtn;
    Ref<Button> YesBtn;
    Ref<Button> NoBtn;
    Ref<LevelManagerScript> levelManager;

    void start() override;

    void onYesClicked();
    void onNoClicked();

    // Open while the pop-up is wanted, also on the frame before the level manager shows it.
    bool isBackOpen() const override;
    void onBackPressed() override { onNoClicked(); }
};
