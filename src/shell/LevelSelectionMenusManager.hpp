#pragma once

#include "engine/Component.hpp"
#include "ui/BackHandler.hpp"

// The level list's way back: on the screen's main-menu button, whose tap (and the back key, when no
// pop-up above answers it) leads to the main menu.
class LevelSelectionMenusManager : public Component, public BackHandler {
  public:
    void start() override;
    void onBackPressed() override { onMainMenuClicked(); }

    void onMainMenuClicked();
};
