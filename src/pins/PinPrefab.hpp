#pragma once

#include "engine/Prefab.hpp"
#include "engine/Vec2.hpp"
#include "pins/DragAndMoveScript.hpp"

class GameObject;
class Scene;

// The pins as levels place them. `position` is the centre of the head's grab area; the bar lies
// along the object's local x axis and runs from the head toward local -x over `length`; the max
// spot is a world point (a separate "MaxSpot" object that stays put while the pin moves).
//
// The tree (names as the pin scripts find them):
//   Pin (tag "pin", layer "Pin", rigid body held in place, OutLineOnTouchScript, the pin script)
//     Head (tag "head": grab area, gold knob, outline)
//       NeedleContainer (x scale = length)
//         Needle (tag "needle": bar sprite and box collider, outline)
//           Tip (tag "pintip": pointed end, box collider, outline)
//         EdgePoint (where the tip belongs)
//       Arrows / Top, Bottom (the draggable pin only)
//     TopAngle, BottomAngle (the draggable pin only: reference points toward the max spot and back)
//   MaxSpot (the draggable and the sliding pin)
//
// Three kinds share it: the draggable pin ("Pin", DragAndMoveScript, a circle grab area), the
// sliding pin ("SlidePin", DragMoveAndRemoveOnMax, a capsule grab area, no arrows) and the
// rotating pin ("RotatingPin", RotatePIn, turned by any slide of the finger). Building one also
// gives its scene the grab lock (tag "pinmanager") if it has none.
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
    // The templates of the sliding pin and the rotating pin.
    static Prefab slidePrefab();
    static Prefab rotatingPrefab();

    // Stretches the bar; call before the scene starts.
    static void setLength(GameObject& pin, float length);
    // The bar's length as set.
    static float length(GameObject& pin);
    // Puts the max spot at a world point (creating it on first use) and turns the reference
    // points and the arrows toward it and back.
    static void setMaxSpot(GameObject& pin, Vec2 world);
    // The whole draggable pin in one call (code-built scenes, tests, benchmarks).
    static GameObject& build(Scene& scene, Vec2 position, float rotation, float length, Vec2 maxSpot,
                             DragAndMoveScript::PinType type = DragAndMoveScript::PinType::Normal);
    // The scene's grab lock, made when there is none.
    static void ensureGrabLock(Scene& scene);
};
