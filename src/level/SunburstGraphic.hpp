#pragma once

#include "art/Palette.hpp"
#include "engine/Component.hpp"
#include "render/Color.hpp"
#include "ui/UiGraphic.hpp"

// Soft rays of light turning slowly behind the win screen's stars, with a glow at their centre.
// It turns in real time, so it moves while the world is frozen. A lower graphics quality level
// draws fewer of its rays and may leave the glow out (GraphicsQuality).
class SunburstGraphic : public Component, public UiGraphic {
  public:
    Color rayColor = Palette::Gold.withAlpha(0.35f);
    Color glowColor = Palette::MagicLight.withAlpha(0.8f);
    int rays = 14;
    float degreesPerSecond = 12.0f;

    SunburstGraphic() { raycastTarget = false; }
    void draw(Painter& painter, RectTransform& rt) override;
};
