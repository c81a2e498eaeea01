#pragma once

#include "engine/Component.hpp"
#include "engine/Ref.hpp"

class LevelManagerScript;
class SpriteShatter;

// Wood that breaks when tapped, while the level is played: a touch that begins on one of its
// colliders (and not on a button over the level) shatters it; its pieces keep their colliders.
class ExplodeOnClick : public Component {
  public:
    void start() override;
    void update() override;
    // What a tap does.
    void onTapped() override;

  private:
    bool touchBeganOnMe() const;
    Ref<SpriteShatter> shatter_;
    Ref<LevelManagerScript> levelManager_;
};
