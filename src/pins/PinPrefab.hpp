#pragma once

#include "engine/Prefab.hpp"
#include "engine/Vec2.hpp"
#include "pins/DragAndMoveScript.hpp"

class GameObject;
class Scene;

// The pin as levels place it. `position` is the centre of the head's grab circle; the bar lies
// along the object's local x axis and runs from the head toward local -x over `length`; the max
// spot is a world point, and a drag from the head to it pulls a free pin fully out.
//
// The tree (names as DragAndMoveScript finds them):
//   Pin (tag "pin", layer "Pin", rigid body held in place, DragAndMoveScript, OutLineOnTouchScript)
//     Head (tag "head": grab circle, gold knob, outline)
//       NeedleContainer (x scale = length)
//         Needle (tag "needle": bar sprite and box collider, outline)
//           Tip (tag "pintip": pointed end, box collider, outline)
//         EdgePoint (where the tip belongs)
//       Arrows / Top, Bottom
//     TopAngle, BottomAngle (reference points toward the max spot and toward the start)
//   MaxSpot (a separate object at the max spot; it stays put while the pin moves)
class PinPrefab {
  public:
    static constexpr float kDefaultLength = 3.0f;
    static constexpr float kHeadRadius = 0.42f;
    static constexpr float kGrabRadius = 0.5f;
    static constexpr float kBarHeight = 0.26f;
    static constexpr float kReferenceOffset = 0.02f;
    static constexpr int kSortingOrder = 40;

    // A normal pin of the default length with no max spot yet (it cannot move until it has one).
    static Prefab prefab();
    // Stretches the bar; call before the scene starts.
    static void setLength(GameObject& pin, float length);
    // Puts the max spot at a world point and turns the reference points toward it and back.
    static void setMaxSpot(GameObject& pin, Vec2 world);
    // The whole pin in one call (code-built scenes, tests, benchmarks).
    static GameObject& build(Scene& scene, Vec2 position, float rotation, float length, Vec2 maxSpot,
                             DragAndMoveScript::PinType type = DragAndMoveScript::PinType::Normal);
};
