#pragma once

#include "engine/Component.hpp"
#include "engine/Vec2.hpp"
#include "render/RectF.hpp"
#include "ui/UiGraphic.hpp"

class Painter;
class RectTransform;

// The main menu's picture, drawn from geometry to fill its element: a glass tank closed by a
// golden pin, water held above it and a duck waiting below, with a few sparkles. It is only a
// picture: it lets touches through.
class MainMenuHeroArt : public Component, public UiGraphic {
  public:
    MainMenuHeroArt() { raycastTarget = false; }

    void draw(Painter& painter, RectTransform& rt) override;

  private:
    static void tank(Painter& p, const RectF& glass);
    static void water(Painter& p, const RectF& body);
    static void pin(Painter& p, Vec2 from, float length, float thickness);
    static void duck(Painter& p, Vec2 feet, float size);
    static void sparkles(Painter& p, const RectF& area);
};
