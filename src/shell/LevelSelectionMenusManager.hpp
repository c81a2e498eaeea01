#pragma once

#include "engine/Component.hpp"

// The level list's way back: on the screen's main-menu button, whose tap (and the phone's back
// button, Escape) leads to the main menu.
class LevelSelectionMenusManager : public Component {
  public:
    void start() override;
    void update() override;

    void onMainMenuClicked();
};
