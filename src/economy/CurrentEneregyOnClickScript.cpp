/*
 * Shows and hides a time-left readout, with a timed routine that blocks the button while the
 * readout is visible. A tap and the end of the wait both go through toggleView, which either
 * starts the next wait or makes the button interactable again.
 */
#include "economy/CurrentEneregyOnClickScript.hpp"

#include "engine/Scene.hpp"
#include "ui/Button.hpp"
#include "ui/Text.hpp"

void CurrentEneregyOnClickScript::start() {
    if (GameObject* readout = scene().find(kReadoutName)) {
        readout_ = readout;
        timeLeftText = readout->getComponentInChildren<Text>();
    }
    btn = getComponent<Button>();
    if (Button* button = btn.get()) {
        // The listener holds a Ref and tests it, so a click does nothing once this component is
        // gone.
        Ref<CurrentEneregyOnClickScript> self(this);
        button->onClick.AddListener([self] {
            if (self) self->toggleView();
        });
    }
    started_ = true;
    startRoutine(makeViewHidden());
}

void CurrentEneregyOnClickScript::onEnable() {
    // Before start() there is no readout to time, and start() begins the first wait itself.
    if (started_ && hiding_) startRoutine(makeViewHidden());
}

bool CurrentEneregyOnClickScript::readoutShown() const {
    const GameObject* readout = readout_.get();
    return readout && readout->activeSelf();
}

Routine CurrentEneregyOnClickScript::makeViewHidden() {
    hiding_ = true;
    if (Button* button = btn.get()) button->interactable = false;
    co_await WaitForSecondsRealtime{kShowSeconds};
    hiding_ = false;
    if (readoutShown()) toggleView();
}

void CurrentEneregyOnClickScript::toggleView() {
    GameObject* readout = readout_.get();
    if (!readout) return;
    readout->setActive(!readout->activeSelf());
    if (readout->activeSelf())
        startRoutine(makeViewHidden());
    else if (Button* button = btn.get())
        button->interactable = true;
}
