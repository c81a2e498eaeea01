#pragma once

#include "ui/Selectable.hpp"
#include "ui/UiEvent.hpp"

// A tappable control. A click (a press released on the button) runs the onClick listeners and
// then the onTapped hook of the other components on the button's object; nothing happens while
// the button is not interactable or not active.
//
//     button.onClick.AddListener([this] { onNextLevelClicked(); });
class Button : public Selectable {
  public:
    UiEvent<> onClick;

    void onPointerClick(const PointerEvent&) override { press(); }
    // Acts as a click would; false (and nothing happens) when the button is not interactable.
    bool press();
};
