#pragma once

#include <string>

class GameObject;
class Scene;

// The screens every level scene carries, built in code on one canvas "LevelCanvas", in drawing
// order: the top bar (tag "TopBar"), the countdown label ("CountDown"), the pause screen
// ("PauseMenu", sliding in and out), the win screen ("WinMenu"), the lose screen ("LoseMenu"),
// the skip-level pop-up ("SkipLevelMenu"), the no-energy pop-up ("NoEneregyPopUp") and the level
// notice ("LevelNotice", with its close button "LevelNotice/CloseBtn"). All are active when the
// scene opens; the level manager hides what must not show on its first frame.
//
// Back (Esc) goes to the top-most of them that is open (BackKey): the notice closes (and holds the
// key while it leaves), the pop-ups close, the pause screen resumes, the top bar pauses.
//
// The names of the parts are the ones the screens' components look up: "TimeContainer",
// "CurrentLevel", "MenuButton", "StarDisplay"; "Container" with "NextLevelBtn", "RestartBtn",
// "MainMenuBtn", "ShareOnFaceBookBtn", "StarsContainer", "LevelNumber", "Score", "BestScore/new";
// "GoToMainMenuBtn", "ResumeBtn", "ResumeBigBtn"; "SkipBtn", "levelLabel"; "Close", "Yes", "No".
class LevelScreens {
  public:
    // What the screens show of the level besides its scene name.
    struct LevelInfo {
        float oneStarTime = 0.0f;
        float twoStarsTime = 0.0f;
        float threeStarsTime = 0.0f;
    };

    static GameObject& build(Scene& scene, const LevelInfo& level);

    static GameObject& topBar(Scene& scene, GameObject& canvas);
    static GameObject& countDown(Scene& scene, GameObject& canvas);
    static GameObject& pauseMenu(Scene& scene, GameObject& canvas);
    static GameObject& winMenu(Scene& scene, GameObject& canvas);
    static GameObject& loseMenu(Scene& scene, GameObject& canvas);
    static GameObject& skipLevelPopUp(Scene& scene, GameObject& canvas);
    // The out-of-energy pop-up with the level's energy meter, the object "EnergyManager" and the
    // ad controller ("vidmint").
    static GameObject& noEnergyPopUp(Scene& scene, GameObject& canvas);
    static GameObject& levelNotice(Scene& scene, GameObject& canvas, const LevelInfo& level);
    // Back closes the no-energy pop-up (its close button, when it has one) while it is wanted,

    static constexpr const char* kCanvasName = "LevelCanvas";
    static constexpr int kCanvasOrder = 10;
};
