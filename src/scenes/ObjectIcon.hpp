#pragma once

#include "engine/Component.hpp"
#include "engine/Ref.hpp"
#include "ui/UiGraphic.hpp"

class GameObject;

// A small picture of a scene object in a UI element: every sprite of the object and its
// children, drawn as the world draws them and fitted, centred, into the element. The level
// editor's palette shows each template by a copy of it placed out of the camera's view. While the
// object is gone, or has no sprite, nothing is drawn.
class ObjectIcon : public Component, public UiGraphic {
  public:
    ObjectIcon() { raycastTarget = false; }

    Ref<GameObject> subject;
    float margin = 4.0f;  // pixels left free on every side

    void draw(Painter& painter, RectTransform& rt) override;
    // Whether the last draw showed any sprite.
    bool drawn() const { return drawn_; }

  private:
    bool drawn_ = false;
};
