#include "ui/ToggleGroup.hpp"

#include <algorithm>

#include "ui/Toggle.hpp"

std::vector<Toggle*> ToggleGroup::toggles() const {
    std::vector<Toggle*> out;
    for (const Ref<Toggle>& t : toggles_)
        if (Toggle* toggle = t.get()) out.push_back(toggle);
    return out;
}

bool ToggleGroup::anyTogglesOn() const {
    return activeToggle() != nullptr;
}

Toggle* ToggleGroup::activeToggle() const {
    for (Toggle* t : toggles())
        if (t->isOn) return t;
    return nullptr;
}

void ToggleGroup::setAllTogglesOff() {
    if (!allowSwitchOff) return;
    for (Toggle* t : toggles()) t->setIsOn(false);
}

void ToggleGroup::start() {
    started_ = true;
    ensureValidState();
}

void ToggleGroup::registerToggle(Toggle& t) {
    t.registeredWith_ = this;
    toggles_.push_back(&t);
    if (t.isOn)
        notifyToggleOn(t);  // the newcomer that is on wins
    else if (started_)
        checkPending_ = true;  // once the others coming back with it are in too
}

void ToggleGroup::lateUpdate() {
    if (!checkPending_) return;
    checkPending_ = false;
    ensureValidState();
}

void ToggleGroup::unregisterToggle(Toggle& t) {
    toggles_.erase(std::remove_if(toggles_.begin(), toggles_.end(),
                                  [&t](const Ref<Toggle>& r) { return !r || r.get() == &t; }),
                   toggles_.end());
    if (t.registeredWith_ == this) t.registeredWith_ = nullptr;
    // A group going away with its toggles (a window closing, its scene unloading) keeps its
    // choice: picking a new one there would tell a listener of a change the player never made.
    if (started_ && isActiveAndEnabled() && !isDestroyMarked()) ensureValidState();
}

void ToggleGroup::notifyToggleOn(Toggle& on) {
    for (Toggle* t : toggles())
        if (t != &on && t->isOn) t->setIsOn(false);
}

void ToggleGroup::ensureValidState() {
    if (allowSwitchOff) return;
    std::vector<Toggle*> all = toggles();
    if (all.empty()) return;
    Toggle* keep = activeToggle();
    if (!keep) {
        all.front()->setIsOn(true);
        return;
    }
    notifyToggleOn(*keep);
}
