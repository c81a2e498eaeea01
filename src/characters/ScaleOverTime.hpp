#pragma once

#include "engine/Ref.hpp"
#include "engine/Routine.hpp"
#include "engine/Vec2.hpp"

class GameObject;

// The scaling routines of the characters' and props' effects, one step per frame on scaled time.
// A routine belongs to the component that starts it; a target destroyed meanwhile ends it.
class ScaleOverTime {
  public:
    static constexpr Vec2 kGrown{2.0f, 2.0f};

    // Grows the object from its scale to (2, 2) over `time`, shrinks it to nothing over `time`,
    // then destroys it (the characters' fire).
    static Routine growShrinkAndDestroy(Ref<GameObject> object, float time);
    // Grows the object from its scale to (2, 2) over `time` and leaves it so (the spikes' fire).
    static Routine grow(Ref<GameObject> object, float time);
};
