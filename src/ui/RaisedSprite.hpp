#pragma once

#include "engine/Component.hpp"
#include "engine/Ref.hpp"
#include "ui/UiGraphic.hpp"

class SpriteRenderer;

// Draws a world sprite once more from inside the UI, where the world is seen through the main
// camera: whatever the UI drew before it (a pop-up's dimmed backdrop) lies under it, so a tutorial
// hint stays readable while the level notice dims the level. Its element should fill the canvas.
// Nothing is drawn once the sprite is gone or inactive.
class RaisedSprite : public Component, public UiGraphic {
  public:
    RaisedSprite() { raycastTarget = false; }

    Ref<SpriteRenderer> sprite;

    void draw(Painter& painter, RectTransform& rt) override;
};
