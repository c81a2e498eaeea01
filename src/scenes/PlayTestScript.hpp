#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/Component.hpp"
#include "engine/InputScriptPlayer.hpp"

// The level editor's play-test at work, in the scene "LevelEditorPlay": Escape brings the editor
// back; what the player did is recorded as an input script (each touch at its screen point and
// frame) for the editor to keep as the level's solution or as a losing line; and a solver's plan
// handed over in `replay` is played into the level.
//
// Frames of an input script count from the start of a run, in which a level scene's first frame
// is frame 2 (`ferrowin --scene LevelN --input SCRIPT` passes through the loading scene's one
// frame first), so the recording numbers this scene's first frame 2, and a replayed script is
// moved to start one frame into this scene.
class PlayTestScript : public Component {
  public:
    static constexpr int64_t kFirstLevelFrame = 2;

    nlohmann::json replay;  // a plan's input script, or null

    void start() override;
    void update() override;
    void lateUpdate() override;
    void onDestroy() override;

    // "Test: Level7", what the level screens show for the level being tried.
    static std::string caption();

  private:
    void record();
    void labelScreens();
    void startReplay();

    int64_t firstFrame_ = -1;  // the engine's frame count at this scene's first frame
    nlohmann::json recording_ = nlohmann::json::array();
    std::optional<InputScriptPlayer> player_;
    std::string outcome_ = "neither";  // won, lost or neither, as the level stands
};
