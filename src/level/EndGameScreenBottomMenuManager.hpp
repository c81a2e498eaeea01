#pragma once

#include "engine/Component.hpp"
#include "ui/BackHandler.hpp"

// The bottom menu of the end-of-game scene "LevelEndGame": back to level selection or to the
// main menu. The scene binds its two buttons to these handlers; back leads to the main menu.
class EndGameScreenBottomMenuManager : public Component, public BackHandler {
  public:
    void onLevelSelectionClicked();
    void onMainMenuClicked();

    void onBackPressed() override { onMainMenuClicked(); }
};
