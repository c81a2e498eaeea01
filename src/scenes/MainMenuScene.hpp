#pragma once

class Scene;

// The "MainMenu" scene as it stands until the full menu is built: the game's title over a warm
// gradient, a picture, a big Play button that leads to level selection, the coin and energy
// read-out and the version. A MainMenuPlaceholderScript runs the first-run set-up.
class MainMenuScene {
  public:
    static void build(Scene& scene);
};
