#pragma once

#include <vector>

#include "engine/Component.hpp"
#include "engine/Ref.hpp"

class Toggle;

// Keeps its toggles exclusive: turning one on turns the others off. Unless allowSwitchOff is
// set, exactly one active toggle of the group is on from the group's start on (the first one,
// if the designer turned none on), and it stays so when the one that is on goes away. When the
// group itself goes inactive or is destroyed with its toggles (the panel holding them is hidden,
// the scene unloads), nothing changes
// and no toggle hears of anything: shown again, the same one is on. (Toggles that come in off
// are checked at the group's late update, when all that arrived together are in.)
class ToggleGroup : public Component {
  public:
    bool allowSwitchOff = false;

    bool anyTogglesOn() const;
    // The first toggle of the group that is on, else null.
    Toggle* activeToggle() const;
    // Turns every toggle off; ignored unless allowSwitchOff.
    void setAllTogglesOff();
    // The toggles still alive, in the order they joined.
    std::vector<Toggle*> toggles() const;

    void start() override;
    void lateUpdate() override;

  private:
    friend class Toggle;
    void registerToggle(Toggle& t);
    void unregisterToggle(Toggle& t);
    void notifyToggleOn(Toggle& t);
    void ensureValidState();

    std::vector<Ref<Toggle>> toggles_;
    bool started_ = false;
    bool checkPending_ = false;
};
