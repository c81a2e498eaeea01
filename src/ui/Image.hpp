#pragma once

#include "engine/Component.hpp"
#include "render/Color.hpp"
#include "render/RectF.hpp"
#include "ui/Sprite.hpp"
#include "ui/UiGraphic.hpp"

// A picture filling its element: the sprite's shape, gradient, lip, gloss, outline, shadow and
// icon, all multiplied by `color` (its alpha fades the whole picture). fillAmount below 1 draws
// only the left part of the face, for bars and meters.
class Image : public Component, public UiGraphic {
  public:
    Sprite sprite;
    Color color = Colors::White;
    float fillAmount = 1.0f;

    void draw(Painter& painter, RectTransform& rt) override;

  private:
    void drawShape(Painter& p, const RectF& face, float radius) const;
};
