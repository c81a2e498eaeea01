#pragma once

#include "engine/Component.hpp"

// The bottom menu of the end-of-game scene "LevelEndGame": back to level selection or to the
// main menu. The scene binds its two buttons to these handlers.
class EndGameScreenBottomMenuManager : public Component {
  public:
    void onLevelSelectionClicked();
    void onMainMenuClicked();
};
