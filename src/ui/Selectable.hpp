#pragma once

#include "engine/Component.hpp"
#include "render/Color.hpp"
#include "ui/PointerHandler.hpp"

// The common part of the controls (button, toggle, slider, input field): the interactable flag
// and the pressed state, which the UI renderer shows by shrinking the control a little while it
// is held and by dimming it while it is not interactable.
class Selectable : public Component, public PointerHandler {
  public:
    bool interactable = true;
    float pressedScale = 0.94f;
    Color disabledTint{0.72f, 0.70f, 0.68f, 0.55f};

    // Interactable, active and enabled, and no CanvasGroup above it turns interaction off.
    bool isInteractable() const;
    bool isPressed() const { return pressed_; }

    void onPointerDown(const PointerEvent&) override;
    void onPointerUp(const PointerEvent&) override;
    void onDisable() override { pressed_ = false; }

  private:
    bool pressed_ = false;
};
