/*
 * Holds an on/off state and keeps the graphic and the group in step with it. Clicks and setters
 * meet in set(), which ignores repeats.
 */
#include "ui/Toggle.hpp"

#include "ui/Image.hpp"
#include "ui/ToggleGroup.hpp"

void Toggle::setIsOn(bool on) {
    set(on, true);
}

void Toggle::setIsOnWithoutNotify(bool on) {
    set(on, false);
}

void Toggle::set(bool on, bool notify) {
    if (isOn == on) return;
    // Stored before the group switches the others off, so their listeners already find this one
    // on; its own listeners hear last.
    isOn = on;
    if (on && registeredWith_) registeredWith_->notifyToggleOn(*this);
    showGraphic();
    if (notify) onValueChanged.invoke(on);
}

void Toggle::setGroup(ToggleGroup* newGroup) {
    if (registeredWith_) registeredWith_->unregisterToggle(*this);
    registeredWith_ = nullptr;
    group = newGroup;
    // `group` is the wish and registeredWith_ the actual membership: an inactive toggle records
    // only the wish, and onEnable() joins later.
    if (newGroup && isActiveAndEnabled()) newGroup->registerToggle(*this);
}

void Toggle::onPointerClick(const PointerEvent&) {
    if (!isInteractable()) return;
    if (isOn && registeredWith_ && !registeredWith_->allowSwitchOff) return;
    setIsOn(!isOn);
}

void Toggle::awake() {
    showGraphic();
}

void Toggle::onEnable() {
    if (ToggleGroup* g = group.get(); g && !registeredWith_) g->registerToggle(*this);
    showGraphic();
}

void Toggle::onDisable() {
    Selectable::onDisable();
    if (registeredWith_) registeredWith_->unregisterToggle(*this);
    registeredWith_ = nullptr;
}

void Toggle::showGraphic() {
    if (Image* g = graphic.get(); g && g->enabled() != isOn) g->setEnabled(isOn);
}
