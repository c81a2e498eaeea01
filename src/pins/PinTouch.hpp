#pragma once

#include "engine/Input.hpp"
#include "engine/Vec2.hpp"

class Scene;
class LevelManagerScript;
class PinGrabManagerScript;
class Collider;

// What the touch-driven level objects share: the first finger in world units, the level state
// they obey, and the scene objects they look up when the scene starts.
class PinTouch {
  public:
    // The first touch's screen point seen through the main camera (the point itself without one).
    static Vec2 worldPoint(const Touch& touch);
    // The collider under a world point, as the grab test sees it.
    static Collider* colliderAt(Vec2 world);
    // Touches count only while the level is being played.
    static bool isPlaying(const LevelManagerScript* manager);
    static LevelManagerScript* findLevelManager(Scene& scene);
    static PinGrabManagerScript* findGrabLock(Scene& scene);
};
