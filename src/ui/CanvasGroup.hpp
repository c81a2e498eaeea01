#pragma once

#include "engine/Component.hpp"

// Fades, disables or lets touches through a whole UI subtree (windows fading in and out).
class CanvasGroup : public Component {
  public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
};
