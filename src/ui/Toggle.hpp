#pragma once

#include "engine/Ref.hpp"
#include "ui/Selectable.hpp"
#include "ui/UiEvent.hpp"

class Image;
class ToggleGroup;

// An on/off control. A click flips it (in a group that allows no switch-off, a click on the
// toggle that is on changes nothing). `graphic` (the check mark) is shown exactly while it is on.
// onValueChanged hears every real change, with the new value.
class Toggle : public Selectable {
  public:
    bool isOn = false;
    Ref<Image> graphic;
    Ref<ToggleGroup> group;
    UiEvent<bool> onValueChanged;

    // Turning one on turns the rest of its group off; the WithoutNotify form tells no listener.
    void setIsOn(bool on);
    void setIsOnWithoutNotify(bool on);
    // Moves the toggle to another group (or none).
    void setGroup(ToggleGroup* newGroup);

    void onPointerClick(const PointerEvent&) override;
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void lateUpdate() override { showGraphic(); }

  private:
    friend class ToggleGroup;
    void set(bool on, bool notify);
    void showGraphic();

    ToggleGroup* registeredWith_ = nullptr;
};
