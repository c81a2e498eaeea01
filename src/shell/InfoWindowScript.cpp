/*
 * Wires the close button to a handler that only lowers a flag on the menu;
 * MainMenuScript::update() sees the flag and does the hiding, so this code never touches the
 * window object itself.
 */
#include "shell/InfoWindowScript.hpp"

#include "engine/Scene.hpp"
#include "shell/AudioManager.hpp"
#include "shell/MainMenuScript.hpp"
#include "ui/Button.hpp"

void InfoWindowScript::start() {
    if (GameObject* menu = scene().findWithTag(MainMenuScript::kTag))
        mainMenuManager = menu->getComponent<MainMenuScript>();
    if (Button* close = closeBtn.get()) {
        Ref<InfoWindowScript> self(this);
        close->onClick.AddListener([self] {
            if (self) self->onCloseClick();
        });
    }
}

void InfoWindowScript::onCloseClick() {
    AudioManager::PlayCue("ExitButtonClick");
    if (MainMenuScript* menu = mainMenuManager.get()) menu->infoWindowStatus = false;
}
