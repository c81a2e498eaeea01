#pragma once

#include "engine/Component.hpp"
#include "engine/Ref.hpp"
#include "ui/BackHandler.hpp"

class Button;
class LevelManagerScript;

// The pause screen (tag "PauseMenu"). It stays in place and slides in and out on the level
// manager's triggers; its buttons resume, restart or leave for the main menu. Back resumes.
class PauseMenuScript : public Component, public BackHandler {
  public:
    Ref<Button> mainMenuBtn;
    Ref<Button> restartBtn;
    Ref<Button> resumeBtn;
    Ref<Button> resumeBigBtn;
    Ref<LevelManagerScript> levelManager;

    void start() override;

    // Stops the world (time scale 0) and starts it again.
    void Pause();
    void Resume();
    void onRestartClicked();
    void onResumeClicked();
    void onMainMenuClicked();

    // Open while the level is paused; a pop-up over the pause screen is closed first.
    bool isBackOpen() const override;
    void onBackPressed() override { onResumeClicked(); }
};
