#pragma once

#include <cstdint>

#include "engine/Component.hpp"
#include "engine/Ref.hpp"
#include "engine/Vec2.hpp"
#include "ui/PointerEvent.hpp"

class InputState;
class Scene;

// Routes the engine's first touch to the UI, the same way in a window and headless. When a touch
// begins, the top-most graphic under it (UiTree::hitTest) picks the press target (the nearest
// PointerHandler at or above it) and the drag target (the nearest DragHandler). The press target
// hears down and up, and a click when the touch ends on it; once the finger has moved
// dragThreshold pixels the drag target hears begin, every move, and end. A drag taken by another
// object than the press target cancels the press (a swipe across a level button scrolls the page
// and taps nothing).
//
// A touch that began over UI belongs to the UI until it ends: isPointerOverUi() is then true, so
// the world (pins) leaves it alone.
//
// The back key (Esc) goes to the scene's BackKey rule once per frame, after the touch.
//
// One per scene; UiEventSystem::ensure(scene) adds it.
class UiEventSystem : public Component {
  public:
    float dragThreshold = 20.0f;  // canvas pixels

    // The event system of the running engine's scene, if there is one.
    static UiEventSystem* current();
    // Adds an event system to the scene when it has none.
    static UiEventSystem& ensure(Scene& scene);
    // True while the first touch belongs to the UI. Correct in any component's update, whether
    // the event system has already run this frame or not.
    static bool isPointerOverUi();

    // Handles this frame's touch and back key (once per frame; update() calls it).
    void process();
    // The object of the press target under way, and of the drag target once a drag began; else null.
    GameObject* pressedObject() const;
    GameObject* draggedObject() const;
    // True while the touch being tracked began over UI.
    bool touchOnUi() const { return touchOnUi_; }

    void update() override { process(); }
    void onEnable() override;
    void onDisable() override;

  private:
    void processTouch(const InputState& in);
    void begin(Vec2 position);
    void move(Vec2 position);
    void end(Vec2 position);
    void cancel();
    void reset();
    PointerEvent eventAt(Vec2 position) const;

    Ref<Component> press_;
    Ref<Component> drag_;
    bool tracking_ = false;  // a touch that began on the UI is going on
    bool touchOnUi_ = false;
    bool dragging_ = false;
    bool eligibleForClick_ = false;
    Vec2 pressPosition_{};
    Vec2 lastPosition_{};
    Vec2 lastDelta_{};
    int64_t processedFrame_ = -1;
};
