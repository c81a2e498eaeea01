#pragma once

#include <string>

#include "engine/Component.hpp"
#include "engine/Ref.hpp"

class Button;

// Stand-in for the main menu's manager until the full menu (windows, store, settings, rate-us)
// is built: enough for a fresh install to reach the levels. When the menu opens, level 1 is
// opened, leftover sounds stop, and a first start fills the energy meter once; the Play button
// leads to level selection.
class MainMenuPlaceholderScript : public Component {
  public:
    Ref<Button> playButton;  // set by the scene

    void start() override;

    void onPlayClicked();
    // The first-run set-up: level 1 open, a full energy meter, the new-player flag stored.
    static void newPlayerInit();

  private:
    void playCue(const std::string& cue);
};
