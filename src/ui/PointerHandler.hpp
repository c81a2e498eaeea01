#pragma once

#include "ui/PointerEvent.hpp"

// Implemented by components that react to presses on their UI element (buttons, toggles,
// sliders, input fields). The event system hands a touch to the nearest such component at or
// above the element that was hit; a click is a press that ended on the same element.
class PointerHandler {
  public:
    virtual ~PointerHandler() = default;
    virtual void onPointerDown(const PointerEvent&) {}
    virtual void onPointerUp(const PointerEvent&) {}
    virtual void onPointerClick(const PointerEvent&) {}
};
