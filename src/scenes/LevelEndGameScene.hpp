#pragma once

class Scene;

// "LevelEndGame": what the player sees after the last level, with a bottom menu back to level
// selection or to the main menu.
class LevelEndGameScene {
  public:
    static constexpr const char* kName = "LevelEndGame";
    static void build(Scene& scene);
};
