#pragma once

#include "art/Palette.hpp"
#include "engine/Component.hpp"
#include "ui/UiGraphic.hpp"

class Painter;
class RectTransform;

// A duck in a skin colour, sitting in its element: the picture of the store's duck skins and of
// the rate-us window. Drawn from geometry; it lets touches through.
class DuckPortrait : public Component, public UiGraphic {
  public:
    DuckPortrait() { raycastTarget = false; }

    Color body = Palette::Duck;
    bool wink = false;  // one eye closed in a smile

    void draw(Painter& painter, RectTransform& rt) override;
};
