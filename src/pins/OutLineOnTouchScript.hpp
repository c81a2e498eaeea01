#pragma once

#include "engine/Component.hpp"
#include "engine/Ref.hpp"
#include "engine/Vec2.hpp"

class Collider;
class LevelManagerScript;
class OutlineEffect;
class PinGrabManagerScript;

// Lights a pin up (outlines around its head, bar and tip) while a finger that began on, or slid
// onto, its head is down and no pin holds the grab lock yet; lifting the finger puts it out.
// The head is the first circle collider of the object's tree; on an object with none it is the
// first capsule (a sliding pin's grab area), else the first box (a movable block).
class OutLineOnTouchScript : public Component {
  public:
    Ref<Collider> col;
    Vec2 touchPosition{};
    // Designer-set: the outlines on the head, the bar and the tip.
    Ref<OutlineEffect> outlineScriptHead, outlineScriptPin, outlineScriptTip;
    Ref<PinGrabManagerScript> pinGrabManagerScript;
    bool isOccupeingGrabber = false;
    Ref<LevelManagerScript> levelManager;

    // The head as described above; null when the tree has no such collider.
    static Collider* grabArea(GameObject& object);

    void start() override;
    void update() override;

  private:
    void setOutlines(bool on);
};
