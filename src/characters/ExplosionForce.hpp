#pragma once

#include "engine/Component.hpp"
#include "engine/Vec2.hpp"

class Scene;

// The scene's one explosion: doExplosion moves it to a point and pushes every loose body within
// `radius` away from there, hardest at the centre and not at all at the edge, with some lift.
// The push is a change of speed, so a splinter and a boulder at the same spot fly alike.
class ExplosionForce : public Component {
  public:
    static constexpr int kMaxBodies = 256;

    // Scene settings.
    float force = 4.5f;           // units per second given at the centre
    float radius = 2.5f;          // world units
    float upliftModifier = 2.5f;  // extra upward speed at the centre
    float spin = 240.0f;          // degrees per second given to bodies that may turn

    void doExplosion(Vec2 position);

    // The scene's explosion, or null when it has none.
    static ExplosionForce* in(Scene& scene);
    // The scene's explosion; adds the object "ExplosionForce" when there is none.
    static ExplosionForce& ensure(Scene& scene);
};
