#pragma once

#include "engine/Component.hpp"
#include "engine/Ref.hpp"

class Button;
class MainMenuScript;

// The main menu's info window: its close button clears the menu's info flag.
class InfoWindowScript : public Component {
  public:
    Ref<MainMenuScript> mainMenuManager;  // found at start through the tag "MainMenuManager"
    Ref<Button> closeBtn;                 // set in the scene

    void start() override;
    void onCloseClick();
};
