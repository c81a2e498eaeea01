#pragma once

#include <string>
#include <vector>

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
    static constexpr int kTouchBuffer = 32;
    // The first touch's screen point seen through the main camera (the point itself without one).
    static Vec2 worldPoint(const Touch& touch);
    // The collider under a world point, as the grab test sees it: a grab area of a touch control
    // (pin head, movable block) before anything else, else the first collider there.
    static Collider* colliderAt(Vec2 world);
    // The names of the static bodies (walls, fields, drains) that lie over the middle of a grab
    // area, in id order: a level designer's warning, since the finger still reaches the pin.
    static std::vector<std::string> staticCovers(const Collider& grabArea);
    // `collider` is the grab area of a pin or another touch control.
    static bool isTouchable(const Collider& collider);
    // Touches count only while the level is being played.
    static bool isPlaying(const LevelManagerScript* manager);
    // The level manager (tag "LevelManager") and the grab lock (tag "pinmanager"); null when missing.
    static LevelManagerScript* findLevelManager(Scene& scene);
    static PinGrabManagerScript* findGrabLock(Scene& scene);
};
