#pragma once

#include <vector>

#include "engine/Component.hpp"
#include "engine/Ref.hpp"

class Toggle;

// Keeps its toggles exclusive: turning one on turns the others off. Unless allowSwitchOff is
// set, exactly one active toggle of the group is on from the group's start on (the first one,
// if the designer turned none on), and it stays so when the one that is on goes away.
class ToggleGroup : public Component {
  public:
    bool allowSwitchOff = false;

    bool anyTogglesOn() const;
    Toggle* activeToggle() const;
    // Turns every toggle off; ignored unless allowSwitchOff.
    void setAllTogglesOff();
    std::vector<Toggle*> toggles() const;

    void start() override;

  private:
    friend class Toggle;
    void registerToggle(Toggle& t);
    void unregisterToggle(Toggle& t);
    void notifyToggleOn(Toggle& t);
    void ensureValidState();

    std::vector<Ref<Toggle>> toggles_;
    bool started_ = false;
};
