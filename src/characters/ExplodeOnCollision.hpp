#pragma once

#include "engine/Component.hpp"
#include "engine/Ref.hpp"

class SpriteShatter;

// Breakable wood: a boulder that hits it smashes it into pieces, which keep their colliders.
class ExplodeOnCollision : public Component {
  public:
    void start() override;
    void onCollisionEnter(const Collision& collision) override;

  private:
    Ref<SpriteShatter> shatter_;
};
