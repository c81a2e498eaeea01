#pragma once

#include "engine/Component.hpp"
#include "render/RectF.hpp"

class Painter;

// Draws many small things of one kind (a crowd of drops, a swarm of sparks) in a few geometry
// calls instead of one sprite each. The scene renderer draws it in the world pass, through the
// main camera, at its sorting order among the sprites (after the sprites of the same order).
class WorldBatch : public Component {
  public:
    int sortingOrder = 0;
    // Draws in world units (y up); `view` is the part of the world on screen, with a margin.
    virtual void drawBatch(Painter& painter, const RectF& view) = 0;
};
