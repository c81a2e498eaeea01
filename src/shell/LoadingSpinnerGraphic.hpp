#pragma once

#include "art/Palette.hpp"
#include "engine/Component.hpp"
#include "render/Color.hpp"
#include "ui/UiGraphic.hpp"

// A ring of dots chasing each other round, on real time: "something is on its way".
class LoadingSpinnerGraphic : public Component, public UiGraphic {
  public:
    LoadingSpinnerGraphic() { raycastTarget = false; }

    Color color = Palette::ButtonSecondary;
    int dots = 10;
    float turnsPerSecond = 1.0f;

    void draw(Painter& painter, RectTransform& rt) override;
};
