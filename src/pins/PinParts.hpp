#pragma once

#include "engine/Ref.hpp"

class GameObject;
class BoxCollider2D;
class SpriteRenderer;

// The named parts of a pin tree and the set-up every draggable pin does with them:
//   "Head"/"NeedleContainer"            stretched along its local x to give the pin its length
//   "Head"/"NeedleContainer"/"Needle"   the bar (sprite whose size is the bar's own rectangle,
//                                       box collider)
//   ".../Needle/Tip"                    the pointed end, kept unstretched at "EdgePoint"
//   "Head"/"NeedleContainer"/"EdgePoint"
struct PinParts {
    Ref<GameObject> needle, needleContainer, pinTip, edgePoint;
    Ref<BoxCollider2D> pinCollider;
    float pinWidth = 0.0f, pinHeight = 0.0f;  // the bar as drawn, world units

    // Finds the parts of `pin`, sizes the bar's collider to its rectangle (which the container's
    // stretch scales to the drawn length) and puts the tip, unstretched, at the edge point.
    // Parts that are missing are left null and their steps skipped.
    static PinParts setUp(GameObject& pin);

    // Copies the parts into a pin script's fields of the same names.
    template <typename Script>
    void assignTo(Script& script) const {
        script.needle = needle;
        script.needleContainer = needleContainer;
        script.pinTip = pinTip;
        script.edgePoint = edgePoint;
        script.pinCollider = pinCollider;
        script.pinWidth = pinWidth;
        script.pinHeight = pinHeight;
    }

    // Tints every sprite of the pin's tree.
    static void tintAll(GameObject& pin, float r, float g, float b, float a);
};
