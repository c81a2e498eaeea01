#pragma once

#include <string>
#include <vector>

#include "engine/Component.hpp"
#include "engine/Ref.hpp"
#include "engine/Routine.hpp"
#include "engine/ui/BackHandler.hpp"

class Button;
class GameObject;

// Stand-in for level selection's manager until the paged screen with its out-of-energy pop-up
// is built. When the screen starts it shows every level button as open (number and best stars)
// or locked (a padlock, not tappable), opening the level after each finished one. A tap on an
// open level spends one energy and loads the level; with no energy a short "No energy" note
// shows instead. The home button and back lead to the main menu.
//
// The scene gives each level button children "LevelIndex" (text), "Stars" with "Star0".."Star2"
// (images) and "Lock" (image); the button's own image is its face.
class LevelSelectionPlaceholderScript : public Component, public BackHandler {
  public:
    struct LevelSlot {
        int levelNumber = 0;
        Ref<Button> button;
    };

    std::vector<LevelSlot> levels;  // in level order; set by the scene
    Ref<Button> homeButton;
    Ref<GameObject> noEnergyNote;
    float noEnergyNoteSeconds = 2.5f;  // real time

    void start() override;
    void onBackPressed() override { onMainMenuClicked(); }

    void onLevelClick(int levelNumber);
    void onMainMenuClicked();

    // Whether a level can be played, opening it (stored) when the level before it is finished.
    static bool openLevelIfEarned(int levelNumber);

  private:
    void showLevel(const LevelSlot& slot);
    void showNoEnergyNote();
    Routine hideNoEnergyNoteLater();
    void playCue(const std::string& cue);

    RoutineId noteRoutine_ = 0;
};
