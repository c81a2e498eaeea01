#pragma once

#include <string>

#include "engine/Component.hpp"
#include "engine/Ref.hpp"

class Button;
class Text;
class LevelManagerScript;

// The lose screen (tag "LoseMenu"), shown by the level manager in state Lost: restart, main
// menu, or skip the level with a hammer.
class LoseMenuScript : public Component {
  public:
    Ref<Button> mainMenuBtn;
    Ref<Button> restartBtn;
    Ref<Button> skipLevelBtn;
    Ref<LevelManagerScript> levelManager;
    Ref<Text> levelLabelText;

    void start() override;

    void onRestartClicked();
    void onMainMenuClicked();
    // Raises the level manager's skip-level pop-up.
    void openLevelSkipMenu();
    void setLevelLabel(const std::string& level);
};
