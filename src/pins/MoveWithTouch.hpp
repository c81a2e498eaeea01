#pragma once

#include "engine/Component.hpp"
#include "engine/Ref.hpp"
#include "engine/Vec2.hpp"

class Collider;

// An object that jumps to the finger and follows it once the finger has touched it (whatever
// the level's state), until the finger lifts.
class MoveWithTouch : public Component {
  public:
    Vec2 touchPosition{};
    Ref<Collider> col;
    bool moveAllowed = false;

    void start() override;
    void update() override;
};
