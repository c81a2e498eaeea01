#pragma once

#include "engine/Component.hpp"
#include "ui/UiGraphic.hpp"

// The "video" of the desktop's stand-in ad: a short, loud commercial for a made-up fruit game,
// drawn from geometry and animated on `seconds` (set by the overlay each frame): fruit bouncing
// under turning sun rays, the product's name and a pulsing install button. It takes no touches.
class AdVideoGraphic : public Component, public UiGraphic {
  public:
    AdVideoGraphic() { raycastTarget = false; }

    double seconds = 0.0;

    void draw(Painter& painter, RectTransform& rt) override;
};
